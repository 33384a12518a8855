#include "converter/vcard_lines.h"

#include <algorithm>
#include <array>

namespace converter {
namespace {

constexpr std::size_t FOLD_OCTETS = 75;

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes that a text value escapes (or, a carriage return, leaves out).
constexpr std::array<bool, 256> ESCAPED = [] {
    std::array<bool, 256> escaped{};
    for (const unsigned char c : {'\\', ',', ';', '\n', '\r'}) {
        escaped[c] = true;
    }
    return escaped;
}();

// The physical line at the reader's position without its line end (LF, CR
// LF, or CR CR LF as one phone writes it), taken.
std::string_view takePhysicalLine(LineReader& reader) {
    const std::string_view text = reader.text;
    const std::size_t end = std::min(text.find('\n', reader.position), text.size());
    std::string_view physical = text.substr(reader.position, end - reader.position);
    reader.position = end + 1;
    ++reader.physicalLine;
    while (!physical.empty() && physical.back() == '\r') {
        physical.remove_suffix(1);
    }
    return physical;
}

// The offset after the line end at position (carriage returns, then a line
// feed or the end of the text), or npos when no line end is there.
std::size_t afterLineEnd(std::string_view text, std::size_t position) {
    std::size_t after = position;
    while (after < text.size() && text[after] == '\r') {
        ++after;
    }
    if (after < text.size() && text[after] == '\n') {
        return after + 1;
    }
    return after == text.size() && after > position ? after : std::string_view::npos;
}

// True when a continuation line (one starting with a blank or a tab) comes
// next, after any empty lines.
bool continuationFollows(const LineReader& reader) {
    const std::string_view text = reader.text;
    for (std::size_t position = reader.position; position < text.size();) {
        const char c = text[position];
        if (c == ' ' || c == '\t') {
            return true;
        }
        position = afterLineEnd(text, position);
        if (position == std::string_view::npos) {
            return false;
        }
    }
    return false;
}

// True when the line is quoted-printable and ends with a soft line break
// ("=" at its end): the next physical line goes on with its value.
bool endsWithSoftBreak(std::string_view text) {
    ContentLine line;
    return text.ends_with('=') && parseContentLine(text, line) && isQuotedPrintable(line);
}

struct Parameter {
    // As written; a bare parameter of vCard 2.1 ("TEL;FAX:") is TYPE.
    std::string_view name;
    // The values as written: quoted, and a list split at commas, unless bare.
    std::string_view values;
    bool bare = false;
};

Parameter parameterOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {"TYPE", text, true};
    }
    return {text.substr(0, equals), text.substr(equals + 1), false};
}

// ASCII comparison apart from case, with the quotes of a leaving out.
bool sameIgnoringCaseAndQuotes(std::string_view a, std::string_view b) {
    std::size_t matched = 0;
    for (const char c : a) {
        if (c == '"') {
            continue;
        }
        if (matched == b.size() || upperAscii(c) != upperAscii(b[matched])) {
            return false;
        }
        ++matched;
    }
    return matched == b.size();
}

// The offset of the first semicolon or colon at or after position that no
// quotes enclose, or the end of the text.
std::size_t endOfParameter(std::string_view text, std::size_t position) {
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ';' || c == ':')) {
            break;
        }
    }
    return position;
}

// The LineType values as written, in their order.
constexpr std::array<std::string_view, 13> TYPE_WORDS = {
    "home",   "pref",    "voice", "fax",   "postal", "parcel", "cell", "mobile", "quoted-printable",
    "spouse", "sibling", "child", "parent"};
constexpr std::size_t NEUTRAL_TYPES = 6;

// One value of a TYPE parameter into the line's types.
void readType(ContentLine& line, std::string_view value, bool bare) {
    bool neutral = false;
    for (std::size_t type = 0; type < TYPE_WORDS.size(); ++type) {
        if (!sameIgnoringCaseAndQuotes(value, TYPE_WORDS[type])) {
            continue;
        }
        neutral = neutral || type < NEUTRAL_TYPES;
        // A bare parameter is a type as written, quotes and all.
        if (!bare || value.find('"') == std::string_view::npos) {
            line.types |= 1U << type;
        }
    }
    line.otherType = line.otherType || !neutral;
}

// Calls read on each value of the parameter: the bare one whole, the others
// split at commas.
template <typename Read> void forEachValue(const Parameter& parameter, Read read) {
    if (parameter.bare) {
        read(parameter.values);
        return;
    }
    std::string_view rest = parameter.values;
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos;
         comma = rest.find(',')) {
        read(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    read(rest);
}

// The value of a parameter that names one thing, without its quotes.
std::string_view unquoted(std::string_view values) {
    if (values.size() >= 2 && values.front() == '"' && values.back() == '"') {
        return values.substr(1, values.size() - 2);
    }
    return values;
}

// What one parameter (as written, without its semicolon) says, into the line;
// encodingRead and charsetRead tell whether one came before.
void readParameter(ContentLine& line, std::string_view text, bool& encodingRead,
                   bool& charsetRead) {
    const Parameter parameter = parameterOf(text);
    if (sameIgnoringCase(parameter.name, "TYPE")) {
        forEachValue(parameter, [&line, &parameter](std::string_view value) {
            readType(line, value, parameter.bare);
        });
    } else if (sameIgnoringCase(parameter.name, "PREF")) {
        forEachValue(parameter, [&line](std::string_view value) {
            line.preferredFirst = line.preferredFirst || sameIgnoringCaseAndQuotes(value, "1");
        });
    } else if (!encodingRead && sameIgnoringCase(parameter.name, "ENCODING")) {
        line.encoding = unquoted(parameter.values);
        encodingRead = true;
    } else if (!charsetRead && sameIgnoringCase(parameter.name, "CHARSET")) {
        line.charset = unquoted(parameter.values);
        charsetRead = true;
    }
}

} // namespace

void appendEscaped(std::string& out, std::string_view utf8) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (!ESCAPED[static_cast<unsigned char>(c)]) {
            continue;
        }
        out.append(utf8, start, i - start);
        start = i + 1;
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += '\\';
            out += c;
        }
    }
    out.append(utf8, start);
}

void appendFolded(std::string& out, std::string_view line) {
    std::size_t room = FOLD_OCTETS;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && isContinuationByte(line[cut])) {
            --cut;
        }
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        room = FOLD_OCTETS - 1;
    }
    out.append(line);
    out += "\r\n";
}

void endContentLine(std::string& out, std::size_t lineStart) {
    if (out.size() - lineStart <= FOLD_OCTETS) {
        out += "\r\n";
        return;
    }
    const std::string line = out.substr(lineStart);
    out.resize(lineStart);
    appendFolded(out, line);
}

bool readLogicalLine(LineReader& reader, LogicalLine& line) {
    std::string_view first;
    while (first.empty()) {
        if (reader.position >= reader.text.size()) {
            return false;
        }
        first = takePhysicalLine(reader);
    }
    line.line = reader.physicalLine;
    line.text = first;
    if (!continuationFollows(reader) && !endsWithSoftBreak(first)) {
        return true;
    }
    reader.joined.assign(first);
    for (;;) {
        // A soft line break first: the next line's blanks are part of the value.
        if (endsWithSoftBreak(reader.joined) && reader.position < reader.text.size()) {
            reader.joined.pop_back();
            reader.joined.append(takePhysicalLine(reader));
        } else if (continuationFollows(reader)) {
            std::string_view next;
            while (next.empty()) {
                next = takePhysicalLine(reader);
            }
            reader.joined.append(next.substr(1));
        } else {
            break;
        }
    }
    line.text = reader.joined;
    return true;
}

bool parseContentLine(std::string_view text, ContentLine& line) {
    line = ContentLine{};
    // The name ends at the first semicolon or colon; a point before it ends
    // the group.
    std::size_t nameEnd = 0;
    std::size_t groupEnd = 0;
    for (; nameEnd < text.size(); ++nameEnd) {
        const char c = text[nameEnd];
        if (c == ';' || c == ':') {
            break;
        }
        if (c == '.' && groupEnd == 0) {
            groupEnd = nameEnd + 1;
        }
    }
    if (nameEnd == text.size() || nameEnd == 0) {
        return false;
    }
    line.name = text.substr(groupEnd, nameEnd - groupEnd);
    std::size_t position = nameEnd;
    bool encodingRead = false;
    bool charsetRead = false;
    while (position < text.size() && text[position] == ';') {
        const std::size_t start = position + 1;
        position = endOfParameter(text, start);
        if (position > start) {
            readParameter(line, text.substr(start, position - start), encodingRead, charsetRead);
        }
    }
    if (position >= text.size() || text[position] != ':') {
        return false;
    }
    line.parameters = text.substr(nameEnd, position - nameEnd);
    line.value = text.substr(position + 1);
    return true;
}

bool isQuotedPrintable(const ContentLine& line) {
    return sameIgnoringCase(line.encoding, "QUOTED-PRINTABLE") ||
           hasType(line, LineType::QUOTED_PRINTABLE);
}

bool decodeQuotedPrintable(std::string_view value, std::string& out) {
    const auto hexDigit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    out.clear();
    bool whole = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const int high = i + 1 < value.size() ? hexDigit(value[i + 1]) : -1;
        const int low = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
        if (value[i] != '=') {
            out += value[i];
        } else if (high >= 0 && low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += '=';
            whole = false;
        }
    }
    return whole;
}

bool nextPart(ValueParts& parts, std::string_view& part) {
    part = {};
    if (parts.ended) {
        return false;
    }
    const std::string_view rest = parts.rest;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\\') {
            ++i;
        } else if (rest[i] == parts.separator) {
            part = rest.substr(0, i);
            parts.rest = rest.substr(i + 1);
            return true;
        }
    }
    part = rest;
    parts.rest = {};
    parts.ended = true;
    return true;
}

void appendUnescaped(std::string& out, std::string_view value) {
    std::size_t start = 0;
    for (std::size_t escape = value.find('\\');
         escape != std::string_view::npos && escape + 1 < value.size();
         escape = value.find('\\', start)) {
        out.append(value, start, escape - start);
        const char next = value[escape + 1];
        out += next == 'n' || next == 'N' ? '\n' : next;
        start = escape + 2;
    }
    out.append(value, start);
}

std::string unescaped(std::string_view value) {
    std::string text;
    appendUnescaped(text, value);
    return text;
}

} // namespace converter
