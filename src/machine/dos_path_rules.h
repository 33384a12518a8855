// The pure rules of DOS paths and names: splitting a path into its drive and
// names, the characters DOS allows in a name, comparing names apart from
// case, DOS wildcards, and which host names a DOS program can name at all.
// Nothing here touches the host.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// A DOS path taken apart. drive is 'A'..'Z'; names run from the drive's root,
// with "." dropped and ".." applied (never above the root).
struct DosPath {
    char drive = 0;
    std::vector<std::string> names;
    // The path ended with a backslash: it names a directory, not an entry in it.
    bool endsWithSeparator = false;
    // A name of the path holds a character that DOS never allows in a name
    // (dosNameAllowed for a pattern: the wildcards are left to the caller,
    // which alone knows whether the path is a search pattern). Also set for
    // a name that ".." takes away again, and when drive is 0.
    bool refusedName = false;
};

// Splits path (code page 437; both \ and / separate names, as under DOS; the
// text ends at its first zero byte). A colon belongs to the drive only right
// after a single letter at the start; anywhere else it is part of a name. A
// path without "X:" is taken relative to currentDirectory (a full DOS path
// such as "C:\ADRESSEN\"), one starting with a separator relative to that
// drive's root. Empty names (doubled backslashes) are skipped. Empty result
// (drive 0) when neither path nor currentDirectory has a drive letter.
DosPath splitDosPath(std::string_view path, std::string_view currentDirectory);

// What a name is for: ENTRY names one entry, to open or create, or a
// directory on the way; PATTERN is the last name of a directory search.
enum class DosNameUse { ENTRY, PATTERN };

// True when DOS allows every character of the code page 437 name: no control
// character (below 32) and none of " * + , / : ; < = > ? [ \ ] |, except the
// wildcards * and ? in a PATTERN. (\ and / separate names and : follows the
// drive letter, so inside a name they are never allowed.)
bool dosNameAllowed(std::string_view name, DosNameUse use);

// The DOS path text of drive and names: "C:\A\B" (no final backslash), "C:\" for the root.
std::string joinDosPath(char drive, const std::vector<std::string>& names);

// Code page 437 capitals: a-z and the accented small letters that have capitals.
char dosUpperCase(char c);
std::string dosUpperCase(std::string_view name);

// True when the two code page 437 names are equal apart from case.
bool sameDosName(std::string_view a, std::string_view b);

// True when name contains a DOS wildcard (* or ?).
bool hasWildcards(std::string_view name);

// DOS wildcard match apart from case, name and extension apart: ? is one
// character or the end of its part, * the rest of its part. So "*.*" matches
// every name, "*" only names without an extension, "NAME.*" also NAME, and
// "A*B" every name of A… without an extension.
bool dosNameMatches(std::string_view pattern, std::string_view name);

// The code page 437 form of a host (UTF-8) name, or nothing when code page 437
// cannot write it exactly or DOS would not allow it as a name (dosNameAllowed
// for an entry); such entries are invisible to the programs.
std::optional<std::string> dosNameOfHostName(std::string_view hostName);

} // namespace machine
