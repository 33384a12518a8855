// The content lines of vCard 3.0 and 4.0: escaping and folding when they are
// written; unfolding, taking apart and unescaping when they are read. UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace converter {

// Appends utf8 as a text value: backslash, comma, semicolon and line break
// escaped (\\ \, \; \n).
void appendEscaped(std::string& out, std::string_view utf8);

// Appends one content line ended by CR LF, folded so that no line is longer
// than 75 octets (a continuation line starts with a blank), never inside a
// UTF-8 character.
void appendFolded(std::string& out, std::string_view line);

// Ends the content line that out holds from lineStart on as appendFolded
// would have appended it: folded where it is too long, then CR LF. For a
// writer that builds each line in place.
void endContentLine(std::string& out, std::size_t lineStart);

// Reads the logical lines of a vCard file (which must outlive the reader)
// one by one: physical lines (ended LF, CR LF or CR CR LF) joined where the
// next one starts with a blank or a tab, which is left out, and after a
// quoted-printable line's soft line break ("=" at its end, left out, the next
// line taken as it is); empty lines are left out, also between a line and its
// continuation.
struct LineReader {
    std::string_view text;
    std::size_t position = 0;
    // The number of the last physical line taken.
    int physicalLine = 0;
    // The last folded line, joined.
    std::string joined{};
};

struct LogicalLine {
    // The physical line it starts on, from 1.
    int line = 0;
    // The line: in the file's text, or in the reader's joined text when it
    // was folded; valid until the next line is read.
    std::string_view text;
};

// The next logical line; false at the end of the text.
bool readLogicalLine(LineReader& reader, LogicalLine& line);

// The TYPE values that the reader asks about; the first six say what kind
// of line it is rather than whose it is.
enum class LineType : unsigned {
    HOME,
    PREF,
    VOICE,
    FAX,
    POSTAL,
    PARCEL,
    CELL,
    MOBILE,
    QUOTED_PRINTABLE,
    SPOUSE,
    SIBLING,
    CHILD,
    PARENT
};

// A line taken apart: views into its text, which must outlive it, and what
// its parameters say, read once as it is taken apart.
struct ContentLine {
    // The property name as written (in any case), without its group ("item1.").
    std::string_view name;
    // The parameters as written, each after its semicolon (";TYPE=HOME;PREF=1").
    std::string_view parameters;
    // The value as written (still escaped).
    std::string_view value;
    // The LineType values that a TYPE parameter has (case-insensitive), a bit
    // each; the values of a parameter are split at commas, quotes removed; a
    // bare parameter of vCard 2.1 ("TEL;FAX:") is a TYPE as written.
    unsigned types = 0;
    // A TYPE parameter has a value other than the first six LineType values.
    bool otherType = false;
    // PREF=1.
    bool preferredFirst = false;
    // The values of the first ENCODING and CHARSET parameters, without their
    // quotes; empty when the line has none.
    std::string_view encoding;
    std::string_view charset;
};

// Takes a logical line apart; false when it has no name or no colon.
bool parseContentLine(std::string_view text, ContentLine& line);

inline bool hasType(const ContentLine& line, LineType type) {
    return (line.types >> static_cast<unsigned>(type) & 1) != 0;
}

// True when the value is quoted-printable: ENCODING=QUOTED-PRINTABLE, or the
// bare parameter of vCard 2.1.
bool isQuotedPrintable(const ContentLine& line);

// A quoted-printable value (soft line breaks already joined) decoded into
// out: "=" and two hexadecimal digits a byte. False when an "=" starts no
// such escape; it is kept as written.
bool decodeQuotedPrintable(std::string_view value, std::string& out);

// The parts of a value between unescaped separators (';' for components,
// ',' for the values of a list), still escaped, taken one by one: an empty
// value has one empty part.
struct ValueParts {
    std::string_view rest;
    char separator = ';';
    bool ended = false;
};

// The next part; false (and part empty) after the last one.
bool nextPart(ValueParts& parts, std::string_view& part);

// A text value unescaped: \n and \N a line break, \\ \, \; \: the character.
std::string unescaped(std::string_view value);
// The same appended to out.
void appendUnescaped(std::string& out, std::string_view value);

// ASCII comparison apart from case.
inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

} // namespace converter
