// Directory search, directory creation and entry identity on the DOS drives.
#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "machine/dos_path_rules.h"
#include "machine/drives.h"

#include <cerrno>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace machine {
namespace {

// Lets a failing call set the DOS error and return false in one statement.
bool fail(int dosError) {
    setDosLastError(dosError);
    return false;
}

// The DOS view of a host entry; nothing when it vanished meanwhile.
std::optional<DosDirectoryEntry> entryOf(const std::string& hostPath, std::string dosName) {
    struct stat status {};
    // stat follows a symbolic link; lstat is the second try, so a link whose target is gone is
    // still listed, as the link itself.
    if (::stat(hostPath.c_str(), &status) != 0 && ::lstat(hostPath.c_str(), &status) != 0) {
        return std::nullopt;
    }
    DosDirectoryEntry entry;
    entry.attributes = S_ISDIR(status.st_mode) ? DOS_ATTRIBUTE_DIRECTORY : DOS_ATTRIBUTE_ARCHIVE;
    // Read-only means no write bit for owner, group or others: mode 0444 qualifies, 0644 does not.
    if ((status.st_mode & 0222) == 0) {
        entry.attributes |= DOS_ATTRIBUTE_READ_ONLY;
    }
    if (dosName.starts_with('.')) {
        entry.attributes |= DOS_ATTRIBUTE_HIDDEN;
    }
    entry.size = S_ISDIR(status.st_mode) ? 0 : status.st_size;
    entry.time = dosFileTimeOf(status.st_mtim.tv_sec);
    entry.name = std::move(dosName);
    return entry;
}

// Hidden, system and directory entries are found only when asked for.
bool attributesAllowed(int entryAttributes, int searchAttributes) {
    const int special = DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM | DOS_ATTRIBUTE_DIRECTORY;
    // A hidden directory searched for with the directory bit alone leaves the hidden bit over and
    // is refused. Read-only and archive never exclude an entry.
    return (entryAttributes & special & ~searchAttributes) == 0;
}

} // namespace

bool findFirstEntry(std::string_view dosPattern, int attributes, DosDirectoryEntry& found) {
    const SearchLocation location = locateDosSearch(dosPattern);
    if (location.error != DOS_NO_ERROR) {
        return fail(location.error);
    }
    DIR* directory = ::opendir(location.hostDirectory.c_str());
    if (directory == nullptr) {
        // Here ENOENT concerns the directory itself, while dosErrorFromHost would report it as a
        // missing file.
        return fail(errno == ENOENT ? DOS_PATH_NOT_FOUND
                                    : dosErrorFromHost(errno, HostOperation::looking));
    }
    std::optional<DosDirectoryEntry> first;
    // An own copy, since the next readdir may overwrite the name that hostName points to.
    std::string firstHostName;
    while (const dirent* hostEntry = ::readdir(directory)) {
        const std::string_view hostName = hostEntry->d_name;
        const std::optional<std::string> name = dosNameOfHostName(hostName);
        // readdir promises no order, so the whole directory is read and the smallest host name in
        // byte order wins. The test for a missing DOS name must stand before the match, which
        // dereferences it. Names that cannot win are dropped before the costlier look at the host
        // entry.
        if (hostName == "." || hostName == ".." || !name ||
            !dosNameMatches(location.pattern, *name) || (first && hostName >= firstHostName)) {
            continue;
        }
        std::optional<DosDirectoryEntry> entry =
            entryOf(joinHostPath(location.hostDirectory, hostName), *name);
        if (entry && attributesAllowed(entry->attributes, attributes)) {
            first = std::move(entry);
            firstHostName = hostName;
        }
    }
    ::closedir(directory);
    if (!first) {
        // A pattern with wildcards that matches nothing reports no more files, a plain name file
        // not found. The caller's entry is left unchanged on every failure.
        return fail(hasWildcards(location.pattern) ? DOS_NO_MORE_FILES : DOS_FILE_NOT_FOUND);
    }
    found = std::move(*first);
    return true;
}

bool createDirectory(std::string_view dosPath) {
    const HostLocation location = locateDosPath(dosPath);
    if (location.error != DOS_NO_ERROR) {
        return fail(location.error);
    }
    if (location.exists) {
        return fail(DOS_FILE_EXISTS);
    }
    // If the name appears after the check above, mkdir fails with EEXIST, which maps to the same
    // DOS code.
    if (::mkdir(location.hostPath.c_str(), 0777) != 0) {
        return fail(dosErrorFromHost(errno, HostOperation::makingDirectory));
    }
    return true;
}

bool sameDirectoryEntry(std::string_view dosPathA, std::string_view dosPathB) {
    const HostLocation a = locateDosPath(dosPathA);
    const HostLocation b = locateDosPath(dosPathB);
    struct stat statusA {};
    struct stat statusB {};
    // Device and inode together identify a host file, so different spellings and links to one file
    // compare as equal. A path that is missing or cannot be examined gives false, even when
    // compared with itself.
    return a.error == DOS_NO_ERROR && b.error == DOS_NO_ERROR && a.exists && b.exists &&
           ::stat(a.hostPath.c_str(), &statusA) == 0 && ::stat(b.hostPath.c_str(), &statusB) == 0 &&
           statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
}

} // namespace machine
