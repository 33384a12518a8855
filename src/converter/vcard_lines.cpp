#include "converter/vcard_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The bytes at which a line's name (or its group) ends.
constexpr std::array<bool, 256> ENDS_A_NAME = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {';', ':', '.'}) {
        ends[c] = true;
    }
    return ends;
}();

// The offset of the first byte at or after position that ends a name, or
// the end: sixteen bytes at a time where the processor has SSE2 and the line
// goes on that far.
std::size_t endOfName(std::string_view text, std::size_t position) {
#ifdef __SSE2__
    if (position + 16 <= text.size()) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')),
                                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':'))),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends)); found != 0) {
            return position + static_cast<std::size_t>(std::countr_zero(found));
        }
        position += 16;
    }
#endif
    while (position < text.size() && !ENDS_A_NAME[static_cast<unsigned char>(text[position])]) {
        ++position;
    }
    return position;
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

// The offset of the first line feed at or after position, or the end. Most
// lines are short: sixteen bytes at a time where the processor has SSE2,
// without a call, and a call where sixteen bytes would pass the end.
std::size_t nextLineFeed(std::string_view text, std::size_t position) {
#ifdef __SSE2__
    constexpr std::size_t BLOCK = 16;
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (; position + BLOCK <= text.size(); position += BLOCK) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        if (const auto found =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
            found != 0) {
            return position + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
#endif
    const std::size_t end = text.find('\n', position);
    return end == std::string_view::npos ? text.size() : end;
}

// The physical line at the reader's position without its line end, taken.
inline std::string_view takePhysicalLine(LogicalLineReader& reader) {
    const std::string_view text = reader.text;
    const std::size_t end = nextLineFeed(text, reader.position);
    std::string_view physical(text.data() + reader.position, end - reader.position);
    reader.position = end + 1;
    ++reader.physicalLine;
    if (!physical.empty() && physical.back() == '\r') {
        physical.remove_suffix(1);
    }
    return physical;
}

// True when a continuation line (one starting with a blank or a tab) comes
// next, after any empty lines.
bool continuationFollows(const LogicalLineReader& reader) {
    const std::string_view text = reader.text;
    for (std::size_t position = reader.position; position < text.size();) {
        const char c = text[position];
        if (c == ' ' || c == '\t') {
            return true;
        }
        if (c == '\n') {
            ++position;
        } else if (c == '\r' && (position + 1 == text.size() || text[position + 1] == '\n')) {
            position += 2;
        } else {
            return false;
        }
    }
    return false;
}

#ifdef __SSE2__
// The bits of the sixteen bytes equal to the byte.
unsigned bitsOf(__m128i bytes, char byte) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}

// readContentLine for a line of one physical line whose name ends with the
// colon within its first sixteen bytes; false, the reader untouched, for any
// other (an empty line, a group, parameters, a continuation, the text's end
// near).
bool readPlainContentLine(LogicalLineReader& reader, UnfoldedLine& logical, ContentLine& line) {
    const std::string_view text = reader.text;
    const std::size_t start = reader.position;
    if (start + 16 > text.size() || text[start] == '\n' || text[start] == '\r') {
        return false;
    }
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + start));
    const unsigned ends = bitsOf(bytes, ':') | bitsOf(bytes, ';') | bitsOf(bytes, '.');
    const unsigned lineFeeds = bitsOf(bytes, '\n');
    if (ends == 0) {
        return false;
    }
    const auto nameEnd = static_cast<std::size_t>(std::countr_zero(ends));
    // A line feed before the name's end, or a name that is empty or goes on
    // with a group or parameters, is read the long way.
    if (nameEnd == 0 || text[start + nameEnd] != ':' || (lineFeeds & ((1U << nameEnd) - 1)) != 0) {
        return false;
    }
    const std::size_t end = lineFeeds != 0
                                ? start + static_cast<std::size_t>(std::countr_zero(lineFeeds))
                                : nextLineFeed(text, start + 16);
    // What follows may continue the line (after empty lines too).
    if (end + 1 < text.size()) {
        const char next = text[end + 1];
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r') {
            return false;
        }
    }
    const std::size_t lineEnd = end > start + nameEnd + 1 && text[end - 1] == '\r' ? end - 1 : end;
    reader.position = end + 1;
    ++reader.physicalLine;
    logical.line = reader.physicalLine;
    logical.text = text.substr(start, lineEnd - start);
    line.name = text.substr(start, nameEnd);
    line.parameters = {};
    line.value = text.substr(start + nameEnd + 1, lineEnd - start - nameEnd - 1);
    return true;
}
#endif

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

bool readLogicalLine(LogicalLineReader& reader, UnfoldedLine& line) {
    std::string_view first;
    while (first.empty()) {
        if (reader.position >= reader.text.size()) {
            return false;
        }
        first = takePhysicalLine(reader);
    }
    line.line = reader.physicalLine;
    line.text = first;
    bool joined = false;
    while (continuationFollows(reader)) {
        std::string_view next;
        while (next.empty()) {
            next = takePhysicalLine(reader);
        }
        if (!joined) {
            reader.joined.assign(first);
            joined = true;
        }
        reader.joined.append(next.substr(1));
    }
    if (joined) {
        line.text = reader.joined;
    }
    return true;
}

UnfoldedLines unfoldLines(std::string_view text) {
    UnfoldedLines unfolded;
    LogicalLineReader reader{text};
    UnfoldedLine line;
    while (readLogicalLine(reader, line)) {
        if (line.text.data() == reader.joined.data()) {
            line.text = unfolded.joined.emplace_back(line.text);
        }
        unfolded.lines.push_back(line);
    }
    return unfolded;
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

bool parseContentLine(std::string_view text, ContentLine& line) {
    line.name = {};
    line.parameters = {};
    line.value = {};
    std::size_t nameEnd = 0;
    std::size_t groupEnd = 0;
    for (;; ++nameEnd) {
        nameEnd = endOfName(text, nameEnd);
        if (nameEnd == text.size() || text[nameEnd] != '.') {
            break;
        }
        groupEnd = groupEnd == 0 ? nameEnd + 1 : groupEnd;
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

bool readContentLine(LogicalLineReader& reader, UnfoldedLine& logical, ContentLine& line,
                     bool& parsed) {
#ifdef __SSE2__
    if (readPlainContentLine(reader, logical, line)) {
        parsed = true;
        return true;
    }
#endif
    if (!readLogicalLine(reader, logical)) {
        return false;
    }
    parsed = parseContentLine(logical.text, line);
    return true;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Mostly the same letters as written.
        if (a[i] != b[i] && upperAscii(a[i]) != upperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool hasType(const ContentLine& line, std::string_view type) {
    const std::string_view parameters = line.parameters;
    for (std::size_t start = 1; start <= parameters.size();) {
        const std::size_t end = endOfParameter(parameters, start);
        if (end > start) {
            const Parameter parameter = parameterOf(parameters.substr(start, end - start));
            if (sameIgnoringCase(parameter.name, "TYPE") && hasValue(parameter, type)) {
                return true;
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
    // Most values hold no backslash at all.
    if (value.find('\\') == std::string_view::npos) {
        out.append(value);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < value.size(); ++i) {
        if (value[i] == '\\') {
            out.append(value, start, i - start);
            const char next = value[++i];
            out += next == 'n' || next == 'N' ? '\n' : next;
            start = i + 1;
        }
    }
    out.append(value, start);
}

std::string unescaped(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    appendUnescaped(text, value);
    return text;
}

} // namespace converter
