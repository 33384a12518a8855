// The operating-system services that both programs share: the German message
// of the last DOS error, the printer's readiness, and tests for and creation
// of files and directories. Paths are DOS paths of code page 437 text; every
// text returned is code page 437.
#pragma once
#include <string>
#include <string_view>

namespace common {

// The message for the DOS extended error of the last failed call (its code
// compared in the low byte); "FEHLER: ALLGEMEINER FEHLER" for a code without
// its own message. Call it right after the failure, before any other file call.
std::string DosErrorText();

// True when the printer (LPT1) can take output now.
bool printerReady();

// True when a directory search for path (DOS wildcards allowed in its last
// name) with the attribute mask finds an entry; 63 counts every kind.
bool pathExists(std::string_view path, int attributes);

// directory ends with a backslash. True when it holds an entry, or when the
// search found it empty (error 18, as for an empty drive root).
bool directoryExists(std::string_view directory);

// Creates the directory path (no final backslash).
bool makeDirectory(std::string_view path);

// Creates every missing directory of path ("C:\ADRESSEN\BRIEFE\": drive root,
// then names each followed by a backslash) and tells whether the whole path
// exists afterwards. Stops at the first level that can be neither found nor
// created; the levels made before it stay.
bool makePath(std::string_view path);

} // namespace common
