#include "machine/dos_path_rules.h"

#include <algorithm>
#include <utility>

#include "machine/code_page_437.h"

namespace machine {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The printable characters DOS never allows in a name; * and ? are the wildcards.
constexpr std::string_view REFUSED_NAME_CHARACTERS = "\"*+,/:;<=>?[\\]|";

bool allowedNameCharacter(char c, DosNameUse use) {
    if (static_cast<unsigned char>(c) < ' ') {
        return false;
    }
    if (use == DosNameUse::PATTERN && (c == '*' || c == '?')) {
        return true;
    }
    return REFUSED_NAME_CHARACTERS.find(c) == std::string_view::npos;
}

// Every name of the path text (its drive taken off) is allowed, wildcards
// left aside.
bool namesAllowed(std::string_view path) {
    return std::all_of(path.begin(), path.end(), [](char c) {
        return isSeparator(c) || allowedNameCharacter(c, DosNameUse::PATTERN);
    });
}

// Applies one name of a path to the names so far.
void applyName(std::vector<std::string>& names, std::string_view name) {
    if (name.empty() || name == ".") {
        return;
    }
    if (name == "..") {
        // At the root there is nothing to take off, so "C:\..\A" becomes C:\A.
        if (!names.empty()) {
            names.pop_back();
        }
        return;
    }
    names.emplace_back(name);
}

// One part of a name (before or after its dot) as DOS matches it: ? stands
// for one character or for the end of the part, * for the rest of the part
// (what follows it in the pattern's part counts for nothing).
bool dosPartMatches(std::string_view pattern, std::string_view part) {
    // Running to the longer length compares leftovers with '\0': "AB?" matches "AB", but "AB" does
    // not match "ABC".
    const std::size_t length = std::max(pattern.size(), part.size());
    for (std::size_t i = 0; i < length; ++i) {
        const char wanted = i < pattern.size() ? pattern[i] : '\0';
        if (wanted == '*') {
            return true;
        }
        const char given = i < part.size() ? part[i] : '\0';
        if (wanted != '?' && wanted != given) {
            return false;
        }
    }
    return true;
}

// The name before its last dot, and the extension after it (empty without a dot).
std::pair<std::string_view, std::string_view> nameAndExtension(std::string_view name) {
    // "A.B.C" gives "A.B" and "C"; "NAME" and "NAME." both give an empty extension and so match
    // each other.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {name, {}};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace

DosPath splitDosPath(std::string_view path, std::string_view currentDirectory) {
    path = path.substr(0, path.find('\0'));
    DosPath result;
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
        result.drive = dosUpperCase(path[0]);
        path.remove_prefix(2);
    }
    result.refusedName = !namesAllowed(path);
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
        return result;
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

bool dosNameAllowed(std::string_view name, DosNameUse use) {
    return std::all_of(name.begin(), name.end(),
                       [use](char c) { return allowedNameCharacter(c, use); });
}

std::string joinDosPath(char drive, const std::vector<std::string>& names) {
    std::string text{drive, ':'};
    for (const std::string& name : names) {
        text += '\\';
        text += name;
    }
    // The root needs its backslash, since a bare "C:" would be read as relative to the current
    // directory.
    if (names.empty()) {
        text += '\\';
    }
    return text;
}

char dosUpperCase(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the case labels.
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
    // These strings must outlive the views that nameAndExtension returns into them.
    const std::string upperPattern = dosUpperCase(pattern);
    const std::string upperName = dosUpperCase(name);
    const auto [patternName, patternExtension] = nameAndExtension(upperPattern);
    const auto [nameName, nameExtension] = nameAndExtension(upperName);
    return dosPartMatches(patternName, nameName) && dosPartMatches(patternExtension, nameExtension);
}

std::optional<std::string> dosNameOfHostName(std::string_view hostName) {
    std::string dosName = utf8ToCp437(hostName);
    if (dosName.empty() || cp437ToUtf8(dosName) != hostName ||
        !dosNameAllowed(dosName, DosNameUse::ENTRY)) {
        return std::nullopt;
    }
    return dosName;
}

} // namespace machine
