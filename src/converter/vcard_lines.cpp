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

// True when one of the parameter's values is the value (case-insensitive).
bool hasValue(const Parameter& parameter, std::string_view value) {
    if (parameter.bare) {
        return sameIgnoringCase(parameter.values, value);
    }
    std::string_view rest = parameter.values;
    for (;;) {
        const std::size_t comma = rest.find(',');
        if (sameIgnoringCaseAndQuotes(rest.substr(0, comma), value)) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(comma + 1);
    }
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

// The parameters of the line one by one, with found called on each until it
// returns true; true when it did.
template <typename Found> bool findParameter(const ContentLine& line, Found found) {
    const std::string_view parameters = line.parameters;
    for (std::size_t start = 1; start <= parameters.size();) {
        const std::size_t end = endOfParameter(parameters, start);
        if (end > start && found(parameterOf(parameters.substr(start, end - start)))) {
            return true;
        }
        start = end + 1;
    }
    return false;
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
    while (position < text.size() && text[position] == ';') {
        position = endOfParameter(text, position + 1);
    }
    if (position >= text.size() || text[position] != ':') {
        return false;
    }
    line.parameters = text.substr(nameEnd, position - nameEnd);
    line.value = text.substr(position + 1);
    return true;
}

bool hasParameter(const ContentLine& line, std::string_view name, std::string_view value) {
    return findParameter(line, [name, value](const Parameter& parameter) {
        return sameIgnoringCase(parameter.name, name) && hasValue(parameter, value);
    });
}

std::string_view parameterValue(const ContentLine& line, std::string_view name) {
    std::string_view value;
    findParameter(line, [name, &value](const Parameter& parameter) {
        if (parameter.bare || !sameIgnoringCase(parameter.name, name)) {
            return false;
        }
        value = parameter.values;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return true;
    });
    return value;
}

bool isQuotedPrintable(const ContentLine& line) {
    return sameIgnoringCase(parameterValue(line, "ENCODING"), "QUOTED-PRINTABLE") ||
           hasType(line, "QUOTED-PRINTABLE");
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

bool hasType(const ContentLine& line, std::string_view type) {
    return hasParameter(line, "TYPE", type);
}

bool hasTypeBeside(const ContentLine& line, std::span<const std::string_view> types) {
    const std::string_view parameters = line.parameters;
    for (std::size_t start = 1; start <= parameters.size();) {
        const std::size_t end = endOfParameter(parameters, start);
        const Parameter parameter = parameterOf(parameters.substr(start, end - start));
        if (end > start && sameIgnoringCase(parameter.name, "TYPE")) {
            std::string_view rest = parameter.values;
            for (bool more = true; more;) {
                const std::size_t comma = parameter.bare ? std::string_view::npos : rest.find(',');
                const std::string_view value = rest.substr(0, comma);
                more = comma != std::string_view::npos;
                rest.remove_prefix(more ? comma + 1 : rest.size());
                if (std::none_of(types.begin(), types.end(), [value](std::string_view type) {
                        return sameIgnoringCaseAndQuotes(value, type);
                    })) {
                    return true;
                }
            }
        }
        start = end + 1;
    }
    return false;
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
