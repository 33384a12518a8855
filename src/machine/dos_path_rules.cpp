#include "machine/dos_path_rules.h"

#include "machine/code_page_437.h"

namespace machine {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Applies one name of a path to the names so far.
void applyName(std::vector<std::string>& names, std::string_view name) {
    if (name.empty() || name == ".") {
        return;
    }
    if (name == "..") {
        if (!names.empty()) {
            names.pop_back();
        }
        return;
    }
    names.emplace_back(name);
}

// Glob match of upper-cased texts: ? one character, * any run.
bool globMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

DosPath splitDosPath(std::string_view path, std::string_view currentDirectory) {
    path = path.substr(0, path.find('\0'));
    DosPath result;
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        result.drive = dosUpperCase(path[0]);
        path.remove_prefix(2);
    }
    const bool fromRoot = !path.empty() && isSeparator(path.front());
    if (!currentDirectory.empty() && (result.drive == 0 || !fromRoot)) {
        DosPath current = splitDosPath(currentDirectory, "");
        if (result.drive == 0 || result.drive == current.drive) {
            result.drive = current.drive;
            if (!fromRoot) {
                result.names = std::move(current.names);
            }
        }
    }
    if (result.drive == 0) {
        return DosPath{};
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        applyName(result.names, path.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t lastStart = path.find_last_of("\\/");
    const std::string_view lastName =
        lastStart == std::string_view::npos ? path : path.substr(lastStart + 1);
    result.endsWithSeparator =
        !path.empty() && (lastName.empty() || lastName == "." || lastName == "..");
    return result;
}

std::string joinDosPath(char drive, const std::vector<std::string>& names) {
    std::string text{drive, ':'};
    for (const std::string& name : names) {
        text += '\\';
        text += name;
    }
    if (names.empty()) {
        text += '\\';
    }
    return text;
}

char dosUpperCase(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    switch (code) {
    case 0x81: // u umlaut
        return '\x9A';
    case 0x82: // e acute
        return '\x90';
    case 0x84: // a umlaut
        return '\x8E';
    case 0x86: // a ring
        return '\x8F';
    case 0x87: // c cedilla
        return '\x80';
    case 0x91: // ae
        return '\x92';
    case 0x94: // o umlaut
        return '\x99';
    case 0xA4: // n tilde
        return '\xA5';
    default:
        return c;
    }
}

std::string dosUpperCase(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        c = dosUpperCase(c);
    }
    return upper;
}

bool sameDosName(std::string_view a, std::string_view b) {
    return dosUpperCase(a) == dosUpperCase(b);
}

bool hasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool dosNameMatches(std::string_view pattern, std::string_view name) {
    const std::string upperPattern = dosUpperCase(pattern);
    const std::string upperName = dosUpperCase(name);
    if (upperPattern == "*.*") {
        return true;
    }
    const bool patternEndsInAnyExtension = upperPattern.size() >= 2 && upperPattern.ends_with(".*");
    if (patternEndsInAnyExtension && upperName.find('.') == std::string::npos &&
        globMatches(std::string_view(upperPattern).substr(0, upperPattern.size() - 2), upperName)) {
        return true;
    }
    return globMatches(upperPattern, upperName);
}

std::optional<std::string> dosNameOfHostName(std::string_view hostName) {
    std::string dosName = utf8ToCp437(hostName);
    if (dosName.empty() || cp437ToUtf8(dosName) != hostName ||
        dosName.find_first_of(std::string_view("\\/*?\0", 5)) != std::string::npos) {
        return std::nullopt;
    }
    return dosName;
}

} // namespace machine
