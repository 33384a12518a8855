/*
 * Maps DOS drive letters to host directories and turns DOS paths into host paths. The mapping and
 * the one current directory live in a shared state, which configureDrives fills and which the
 * other calls read, so it has to run first. A path is split against the current directory, then
 * walked name by name from the drive's root, each name matched to a host entry apart from case.
 * Locating a file or a search pattern first takes the last name off, so that only the directories
 * above it must exist.
 */
#include "machine/drives.h"

#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_path_rules.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace machine {
namespace {

constexpr int DRIVE_COUNT = 26;
constexpr std::size_t MAX_PROGRAM_DIRECTORY_LENGTH = 67;

struct DriveState {
    // Indexed by letter, A at 0; an empty string means the drive is not mapped.
    std::array<std::string, DRIVE_COUNT> roots{};
    // Empty while no drive is mapped, otherwise a full DOS path ending in a backslash. There is
    // one for all drives: with "C:\A\" current, "D:X" starts from the root of D.
    std::string currentDirectory;
};

DriveState drives;

// The letter must have passed validDriveLetter, or the result lies outside roots. Both 'c' and 'C'
// give 2.
int driveIndex(char letter) {
    return dosUpperCase(letter) - 'A';
}

bool validDriveLetter(char letter) {
    const char upper = dosUpperCase(letter);
    return upper >= 'A' && upper <= 'Z';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A host directory as a drive root: absolute, without a trailing slash.
std::string driveRootOf(std::string_view directory) {
    std::string root(directory);
    // The size test keeps "/" itself from becoming empty, which would read as unmapped.
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

// Maps one "X=/path" entry; malformed entries are skipped.
void mapDriveEntry(std::string_view entry) {
    entry = trimmed(entry);
    // The size test comes first because the others read the first three characters. "C=/" is the
    // shortest entry accepted; "C = /data" and the relative "C=data" are skipped.
    if (entry.size() < 3 || entry[1] != '=' || !validDriveLetter(entry[0]) || entry[2] != '/') {
        return;
    }
    // The slash at index 2 stays in the path, so "c=/data/" stores "/data" for C. A later entry
    // for the same letter replaces an earlier one.
    drives.roots[driveIndex(entry[0])] = driveRootOf(entry.substr(2));
}

// Starts at the root of C when it is mapped, otherwise at that of the lowest mapped letter; with
// no drive at all it stays empty.
void resetCurrentDirectory() {
    drives.currentDirectory.clear();
    if (!drives.roots['C' - 'A'].empty()) {
        drives.currentDirectory = "C:\\";
        return;
    }
    for (int i = 0; i < DRIVE_COUNT; ++i) {
        if (!drives.roots[i].empty()) {
            drives.currentDirectory = std::string{static_cast<char>('A' + i), ':', '\\'};
            return;
        }
    }
}

bool isDirectory(const std::string& hostPath) {
    struct stat status {};
    return ::stat(hostPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Uses lstat, so a symbolic link counts as an entry even when its target is missing.
bool entryExists(const std::string& hostPath) {
    struct stat status {};
    return ::lstat(hostPath.c_str(), &status) == 0;
}

// Gives an empty string when the path cannot be resolved, which includes the empty root of an
// unmapped drive.
std::string realHostPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return {};
    }
    return resolved;
}

// The DOS path of hostDirectory inside the drive with host root root, or
// empty when it is not inside or cannot be written in DOS form.
std::string dosPathInsideDrive(char letter, const std::string& root,
                               const std::string& hostDirectory) {
    if (root.empty()) {
        return {};
    }
    // The slash after the root must match too, or the root "/data" would claim "/database".
    const bool inside = hostDirectory == root || root == "/" ||
                        (hostDirectory.starts_with(root) && hostDirectory[root.size()] == '/');
    if (!inside) {
        return {};
    }
    std::string dosPath{letter, ':', '\\'};
    // What remains starts with a slash, which each round drops before taking a name: root "/data"
    // and directory "/data/APP/BIN" leave "/APP/BIN", which becomes "C:\APP\BIN\" for drive C.
    std::string_view rest = std::string_view(hostDirectory).substr(root == "/" ? 0 : root.size());
    while (rest.size() > 1) {
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::optional<std::string> name = dosNameOfHostName(rest.substr(0, end));
        if (!name) {
            return {};
        }
        dosPath += *name + "\\";
        rest.remove_prefix(end);
    }
    // The length includes the drive, the colon and the final backslash.
    return dosPath.size() <= MAX_PROGRAM_DIRECTORY_LENGTH ? dosPath : std::string{};
}

// The error of a directory on the way that cannot be used.
int unreachableDirectoryError(const std::string& hostPath) {
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0 && errno == EACCES) {
        return DOS_ACCESS_DENIED;
    }
    return DOS_PATH_NOT_FOUND;
}

// A directory whose entries may not be looked up (no search permission)
// refuses access, as the host's EACCES does, rather than seeming empty.
int searchPermissionError(const std::string& hostDirectory) {
    if (::access(hostDirectory.c_str(), X_OK) != 0 && errno == EACCES) {
        return DOS_ACCESS_DENIED;
    }
    return DOS_NO_ERROR;
}

// Walks from the drive's root through the path's names (all directories);
// error as in HostLocation. A path with a name DOS never allows is refused
// before anything on the host is looked at.
int walkDirectories(const DosPath& path, std::string& hostDirectory) {
    if (path.refusedName) {
        return DOS_PATH_NOT_FOUND;
    }
    if (path.drive == 0 || driveRoot(path.drive).empty()) {
        return DOS_INVALID_DRIVE;
    }
    // From here on hostDirectory holds the directory reached so far, also when a later step fails,
    // so callers must look at the error before using it.
    hostDirectory = driveRoot(path.drive);
    if (!isDirectory(hostDirectory)) {
        return DOS_DRIVE_NOT_READY;
    }
    for (const std::string& name : path.names) {
        // Tested before the lookup, because findHostEntry gives the same empty result for a closed
        // directory as for a missing name.
        if (const int error = searchPermissionError(hostDirectory); error != DOS_NO_ERROR) {
            return error;
        }
        // A name with wildcards is not looked up at all, since a host entry literally called "A*"
        // would otherwise match exactly.
        const std::string hostName =
            hasWildcards(name) ? std::string{} : findHostEntry(hostDirectory, name);
        if (hostName.empty()) {
            return DOS_PATH_NOT_FOUND;
        }
        hostDirectory = joinHostPath(hostDirectory, hostName);
        if (!isDirectory(hostDirectory)) {
            return unreachableDirectoryError(hostDirectory);
        }
    }
    // The last directory is tested as well, because callers go on to look up a name in it.
    return searchPermissionError(hostDirectory);
}

} // namespace

void configureDrives(std::string_view drivesSetting, std::string_view homeDirectory) {
    drives = DriveState{};
    std::size_t start = 0;
    // An end beyond the text stops the loop: "C=/a,D=/b" gives the entries at 0 and 5, then start
    // becomes 10 with a size of 9. An empty setting gives one empty entry, which is skipped.
    while (start <= drivesSetting.size()) {
        const std::size_t end = std::min(drivesSetting.find(',', start), drivesSetting.size());
        mapDriveEntry(drivesSetting.substr(start, end - start));
        start = end + 1;
    }
    const bool anyMapped = std::any_of(drives.roots.begin(), drives.roots.end(),
                                       [](const std::string& root) { return !root.empty(); });
    if (!anyMapped && homeDirectory.starts_with('/')) {
        drives.roots['C' - 'A'] = driveRootOf(homeDirectory);
    }
    // Has to follow the mapping, since it chooses among the mapped roots.
    resetCurrentDirectory();
}

std::string driveRoot(char letter) {
    return validDriveLetter(letter) ? drives.roots[driveIndex(letter)] : std::string{};
}

std::string programHostDirectory() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating zero, so its returned length alone marks the end of the path.
    path.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string programDirectoryDosPath(std::string_view hostDirectory) {
    // Links are resolved here and in each root below, so that the two texts can be compared as
    // prefixes.
    std::string directory = realHostPath(std::string(hostDirectory));
    if (directory.empty()) {
        directory = driveRootOf(hostDirectory);
    }
    std::string best;
    std::size_t bestRootLength = 0;
    for (int i = 0; i < DRIVE_COUNT; ++i) {
        const std::string root = realHostPath(drives.roots[i]);
        std::string dosPath = dosPathInsideDrive(static_cast<char>('A' + i), root, directory);
        // The deepest root wins: for "/home/dos/APP", a drive on "/home/dos" beats one on "/home"
        // and gives the shorter DOS path. With equal roots the lower letter stays.
        if (!dosPath.empty() && (best.empty() || root.size() > bestRootLength)) {
            best = std::move(dosPath);
            bestRootLength = root.size();
        }
    }
    if (!best.empty()) {
        return best;
    }
    // When no drive can express the directory, the first free letter is mapped to it, so this call
    // can change the drives. With only C mapped, the result is "A:\". An existing current
    // directory is kept.
    for (int i = 0; i < DRIVE_COUNT; ++i) {
        if (drives.roots[i].empty()) {
            drives.roots[i] = directory;
            if (drives.currentDirectory.empty()) {
                resetCurrentDirectory();
            }
            return std::string{static_cast<char>('A' + i), ':', '\\'};
        }
    }
    setDosLastError(DOS_INVALID_DRIVE);
    return {};
}

std::string currentDirectory() {
    return drives.currentDirectory;
}

bool setCurrentDirectory(std::string_view dosDirectory) {
    const DosPath path = splitDosPath(dosDirectory, drives.currentDirectory);
    std::string hostDirectory;
    const int error = walkDirectories(path, hostDirectory);
    if (error != DOS_NO_ERROR) {
        setDosLastError(error);
        return false;
    }
    // Reached only after the whole walk succeeded, so a failure leaves the old directory in place.
    // The names keep the case the caller wrote, which later lookups ignore.
    drives.currentDirectory = joinDosPath(path.drive, path.names);
    if (!path.names.empty()) {
        drives.currentDirectory += '\\';
    }
    return true;
}

HostLocation locateDosPath(std::string_view dosPath) {
    DosPath path = splitDosPath(dosPath, drives.currentDirectory);
    HostLocation location;
    if (!path.endsWithSeparator && !path.names.empty()) {
        location.name = path.names.back();
        path.names.pop_back();
    }
    std::string hostDirectory;
    location.error = walkDirectories(path, hostDirectory);
    if (location.error != DOS_NO_ERROR) {
        return location;
    }
    // The path named a directory itself, as "C:\" or "C:\A\" does, and the walk has already proved
    // that it exists.
    if (location.name.empty()) {
        location.hostPath = hostDirectory;
        location.exists = true;
        return location;
    }
    if (hasWildcards(location.name)) {
        location.error = DOS_PATH_NOT_FOUND;
        return location;
    }
    const std::string hostName = findHostEntry(hostDirectory, location.name);
    location.exists = !hostName.empty();
    // An existing entry keeps its host spelling; a missing one gets the caller's name in UTF-8,
    // the path under which it can be created. A missing entry is no error here, only exists is
    // false.
    location.hostPath =
        joinHostPath(hostDirectory, location.exists ? hostName : cp437ToUtf8(location.name));
    return location;
}

SearchLocation locateDosSearch(std::string_view dosPattern) {
    DosPath path = splitDosPath(dosPattern, drives.currentDirectory);
    SearchLocation location;
    if (!path.endsWithSeparator && !path.names.empty()) {
        location.pattern = path.names.back();
        path.names.pop_back();
    }
    location.error = walkDirectories(path, location.hostDirectory);
    // A search needs a last name to match, so a path such as "C:\A\" fails even though its
    // directory exists.
    if (location.error == DOS_NO_ERROR && location.pattern.empty()) {
        location.error = DOS_PATH_NOT_FOUND;
    }
    return location;
}

std::string findHostEntry(const std::string& hostDirectory, std::string_view dosName) {
    const std::string exactName = cp437ToUtf8(dosName);
    // An exact match saves reading the directory and takes precedence over entries that differ
    // only in case.
    if (entryExists(joinHostPath(hostDirectory, exactName))) {
        return exactName;
    }
    DIR* directory = ::opendir(hostDirectory.c_str());
    if (directory == nullptr) {
        return {};
    }
    std::string found;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view hostName = entry->d_name;
        if (hostName == "." || hostName == "..") {
            continue;
        }
        const std::optional<std::string> name = dosNameOfHostName(hostName);
        // Of several entries equal apart from case the lowest in byte order is taken, so the
        // result does not depend on the order of readdir: "abc" finds "ABC" before "Abc".
        if (name && sameDosName(*name, dosName) && (found.empty() || hostName < found)) {
            found = hostName;
        }
    }
    ::closedir(directory);
    return found;
}

std::string joinHostPath(const std::string& hostDirectory, std::string_view hostName) {
    std::string path = hostDirectory;
    // A root of "/" already ends in a slash, so "/" and "etc" give "/etc" and not "//etc".
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += hostName;
    return path;
}

} // namespace machine
