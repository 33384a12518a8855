#pragma once
// The content lines of vCard 3.0 and 4.0: escaping and folding when they are
// written; unfolding, taking apart and unescaping when they are read. UTF-8.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace converter {

// Appends utf8 as a text value: backslash, comma, semicolon and line break
// escaped (\\ \, \; \n).
void appendEscaped(std::string& out, std::string_view utf8);

// Appends one content line ended by CR LF, folded so that no line is longer
// than 75 octets (a continuation line starts with a blank), never inside a
// UTF-8 character.
void appendFolded(std::string& out, std::string_view line);

// A logical line: physical lines joined where the next one starts with a blank
// or a tab, ends CR LF or LF.
struct UnfoldedLine {
    // The physical line it starts on, from 1.
    int line = 0;
    // The line: in the file's text, or in joined when it was folded.
    std::string_view text;
};

struct UnfoldedLines {
    std::vector<UnfoldedLine> lines;
    // The texts of the folded lines, joined.
    std::deque<std::string> joined;
};

// The logical lines of a vCard file (which must outlive them); empty lines
// are left out.
UnfoldedLines unfoldLines(std::string_view text);

struct Parameter {
    // In capitals; a bare parameter of vCard 2.1 ("TEL;FAX:") is TYPE.
    std::string name;
    // Its values, quotes removed, split at commas.
    std::vector<std::string> values;
};

struct ContentLine {
    // The property name in capitals, without its group ("item1.").
    std::string name;
    std::vector<Parameter> parameters;
    // The value as written (still escaped).
    std::string_view value;
};

// Takes a logical line apart; false when it has no name or no colon.
bool parseContentLine(std::string_view text, ContentLine& line);

// True when a TYPE parameter of the line has the value (case-insensitive).
bool hasType(const ContentLine& line, std::string_view type);

// The first value of the named parameter, empty when there is none.
std::string parameterValue(const ContentLine& line, std::string_view name);

// The parts of a value between unescaped separators (';' for components,
// ',' for the values of a list), still escaped.
std::vector<std::string_view> splitUnescaped(std::string_view value, char separator);

// A text value unescaped: \n and \N a line break, \\ \, \; \: the character.
std::string unescaped(std::string_view value);

// ASCII comparison apart from case.
bool sameIgnoringCase(std::string_view a, std::string_view b);

} // namespace converter
