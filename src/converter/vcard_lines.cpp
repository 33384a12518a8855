#include "converter/vcard_lines.h"

#include <algorithm>

namespace converter {
namespace {

constexpr std::size_t FOLD_OCTETS = 75;

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = upperAscii(c);
    }
    return upper;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Splits a parameter's value list at commas, removing quotes: TYPE="home,voice"
// is a list of two, as vCard 4.0 writers mean it.
std::vector<std::string> parameterValues(std::string_view text) {
    std::vector<std::string> values(1);
    for (const char c : text) {
        if (c == ',') {
            values.emplace_back();
        } else if (c != '"') {
            values.back() += c;
        }
    }
    return values;
}

Parameter parameterOf(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {"TYPE", {std::string(text)}};
    }
    return {upperAscii(text.substr(0, equals)), parameterValues(text.substr(equals + 1))};
}

} // namespace

void appendEscaped(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ',':
            out += "\\,";
            break;
        case ';':
            out += "\\;";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            break;
        default:
            out += c;
        }
    }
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

UnfoldedLines unfoldLines(std::string_view text) {
    UnfoldedLines unfolded;
    std::vector<UnfoldedLine>& lines = unfolded.lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int number = 0;
    bool lastJoined = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view physical = text.substr(start, end - start);
        if (!physical.empty() && physical.back() == '\r') {
            physical.remove_suffix(1);
        }
        ++number;
        start = end + 1;
        const bool continues = !physical.empty() && (physical[0] == ' ' || physical[0] == '\t');
        if (continues && !lines.empty()) {
            if (!lastJoined) {
                unfolded.joined.emplace_back(lines.back().text);
                lastJoined = true;
            }
            unfolded.joined.back().append(physical.substr(1));
            lines.back().text = unfolded.joined.back();
        } else if (!physical.empty()) {
            lines.push_back({number, physical});
            lastJoined = false;
        }
    }
    return unfolded;
}

bool parseContentLine(std::string_view text, ContentLine& line) {
    line = ContentLine{};
    std::size_t nameEnd = text.find_first_of(";:");
    if (nameEnd == std::string_view::npos || nameEnd == 0) {
        return false;
    }
    std::string_view name = text.substr(0, nameEnd);
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
        name.remove_prefix(dot + 1);
    }
    line.name = upperAscii(name);
    std::size_t position = nameEnd;
    while (position < text.size() && text[position] == ';') {
        const std::size_t start = position + 1;
        bool quoted = false;
        for (position = start; position < text.size(); ++position) {
            const char c = text[position];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == ';' || c == ':')) {
                break;
            }
        }
        if (position > start) {
            line.parameters.push_back(parameterOf(text.substr(start, position - start)));
        }
    }
    if (position >= text.size() || text[position] != ':') {
        return false;
    }
    line.value = text.substr(position + 1);
    return true;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool hasType(const ContentLine& line, std::string_view type) {
    for (const Parameter& parameter : line.parameters) {
        if (parameter.name != "TYPE") {
            continue;
        }
        for (const std::string& value : parameter.values) {
            if (sameIgnoringCase(value, type)) {
                return true;
            }
        }
    }
    return false;
}

std::string parameterValue(const ContentLine& line, std::string_view name) {
    for (const Parameter& parameter : line.parameters) {
        if (parameter.name == name && !parameter.values.empty()) {
            return parameter.values.front();
        }
    }
    return {};
}

std::vector<std::string_view> splitUnescaped(std::string_view value, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == separator) {
            parts.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(value.substr(std::min(start, value.size())));
    return parts;
}

std::string unescaped(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    return text;
}

} // namespace converter
