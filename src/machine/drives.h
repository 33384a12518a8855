// The DOS drives: drive letters mapped onto host directories, the program's
// own directory as a DOS path, the current directory, and the mapping of a DOS
// path onto the host path it names. Look-up is case-insensitive (an existing
// entry whose name matches apart from case is used, a new entry gets the name
// as written); names are code page 437 here and UTF-8 on the host; ".." never
// climbs above a drive's root, so no path reaches outside the mapped drives
// (symbolic links inside a drive are the user's own and are followed).
#pragma once
#include <string>
#include <string_view>

namespace machine {

// Maps the drives from drivesSetting, the text of SIPPKART_DRIVES:
// "C=/home/anna,A=/media/stick" (letter, '=', absolute host directory; a later
// entry for a letter replaces an earlier one). Malformed entries are ignored.
// When the setting yields no drive, C: is homeDirectory (if that is absolute).
// Forgets every earlier mapping; the current directory becomes the root of
// C:, or of the first mapped drive when C: is not mapped.
void configureDrives(std::string_view drivesSetting, std::string_view homeDirectory);

// The host directory of drive letter ('A'..'Z', either case), empty when unmapped.
std::string driveRoot(char letter);

// The host directory of the running program file (from /proc/self/exe),
// empty when the host does not tell.
std::string programHostDirectory();

// The DOS path, ending with a backslash, of the host directory hostDirectory:
// inside the deepest mapped drive that contains it (C:\ADRESSEN\ for
// ~/ADRESSEN when C: is the home). A directory under no mapped drive, or one
// whose DOS path could not name it (a name code page 437 cannot write, or a
// path over 67 characters, which leaves no room for a file name in a 79-character
// path), becomes the root of the first free letter from A:, which this call
// maps. Empty (and error 15) only when every letter is taken.
std::string programDirectoryDosPath(std::string_view hostDirectory);

// The current directory as a DOS path ending with a backslash; paths without
// a drive letter are taken relative to it. Empty when no drive is mapped.
std::string currentDirectory();

// Makes dosDirectory (an existing directory) the current directory. False,
// with the DOS error set (3, 5, 15, 21), when it cannot be reached.
bool setCurrentDirectory(std::string_view dosDirectory);

// Where a DOS path lies on the host.
struct HostLocation {
    // 0, or the DOS code why the path cannot be reached: 3 a name holds a
    // character DOS never allows in a name (dosNameAllowed; judged before
    // anything else), 15 drive not mapped, 21 the drive's host directory is
    // missing, 3 a directory on the way is missing, not a directory, or
    // written with wildcards, 5 a directory on the way (or the one holding
    // the entry) may not be searched.
    int error = 0;
    // The host path of the entry: the existing entry matched apart from case,
    // otherwise the last name as written, in the (existing) host directory.
    std::string hostPath;
    // The DOS name of the entry; empty when the path names a directory by a
    // final backslash or is a drive's root.
    std::string name;
    // An entry exists at hostPath.
    bool exists = false;
};

// Maps dosPath onto the host, looking up every name apart from case. Does not
// set the DOS error; callers decide whether a miss is a failure. Wildcards in
// the last name give 3 as well: a name to open or create is no pattern.
HostLocation locateDosPath(std::string_view dosPath);

// A directory search: the host directory that dosPattern searches and the
// pattern of its last name (DOS wildcards allowed there). error as for
// locateDosPath; 3 also when the pattern is empty (the path ends with a backslash).
struct SearchLocation {
    int error = 0;
    std::string hostDirectory;
    std::string pattern;
};

SearchLocation locateDosSearch(std::string_view dosPattern);

// The host name of the entry in hostDirectory named dosName apart from case:
// the exact spelling when it exists, otherwise the first matching name in byte
// order; empty when none matches.
std::string findHostEntry(const std::string& hostDirectory, std::string_view dosName);

// hostDirectory joined with one host name.
std::string joinHostPath(const std::string& hostDirectory, std::string_view hostName);

} // namespace machine
