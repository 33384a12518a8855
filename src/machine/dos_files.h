// Files and directories on the DOS drives: opening, creating by atomic
// replacement, reading and writing blocks, byte position and size, file date
// and time, directory search and directory creation. Every failing call
// returns false (or NO_FILE) and sets the DOS extended error (dos_errors.h).
// Paths are DOS paths as mapped by drives.h; one with a name DOS never allows
// (dosNameAllowed), or with wildcards anywhere but in a search's last name,
// fails with 3 (path not found).
#pragma once
#include "machine/dos_file_time.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace machine {

// A file handle as DOS gives them (5 and up); NO_FILE when opening failed.
constexpr int NO_FILE = -1;

// Directory entry attributes as in a DOS directory search.
constexpr int DOS_ATTRIBUTE_READ_ONLY = 0x01;
constexpr int DOS_ATTRIBUTE_HIDDEN = 0x02;
constexpr int DOS_ATTRIBUTE_SYSTEM = 0x04;
constexpr int DOS_ATTRIBUTE_VOLUME_LABEL = 0x08;
constexpr int DOS_ATTRIBUTE_DIRECTORY = 0x10;
constexpr int DOS_ATTRIBUTE_ARCHIVE = 0x20;
constexpr int DOS_ATTRIBUTE_ANY = 0x3F;

// Opens an existing file for reading. A directory or a device gives 5.
int openFileForReading(std::string_view dosPath);

// Opens an existing file for reading and writing in place. A file marked
// read-only (no write permission bit), a directory or a device gives 5.
int openFileForReadWrite(std::string_view dosPath);

// Creates the file for writing, replacing an existing one atomically: the
// bytes go to a new file in the same directory, which closeFile flushes and
// renames over the old one, giving it the old file's permissions. An existing
// file marked read-only, a directory or a device refuses at once with 5 and is
// left alone. If a write or the close fails, the old file stays untouched and
// the new one is removed. A replacement that completes also removes the new
// files that replacements of the same file left when their process was killed.
int createFileReplacing(std::string_view dosPath);

// As createFileReplacing (the new file reaches the disk before it takes the
// old one's place, so it is whole or absent even after a power failure), but
// the directory is not flushed after each file: for many files copied into
// one directory, which flushDirectory then flushes once.
int createFileCopy(std::string_view dosPath);

// For a program's start: a write beyond the process's file-size limit
// (ulimit -f) then fails as on a full disk (error 29), which the program
// reports with the old file untouched, instead of ending it with SIGXFSZ.
void failWritesBeyondSizeLimit();

// Forces the entries of the directory (new names, replaced files) onto the disk.
bool flushDirectory(std::string_view dosDirectory);

// How createHostFileReplacing's new file reaches the disk. Either way an
// error or a kill leaves the old file whole.
enum class HostReplacement {
    // Renamed over the old file without a flush, as command-line tools
    // replace their output: the new file as durable as any written file.
    RENAMED,
    // As createFileReplacing when it replaces an existing file (forced onto
    // the disk, then the directory), so that a crash keeps the old file or
    // the new one on any file system; a new file, which has nothing to lose,
    // is renamed alone.
    FORCED_OVER_EXISTING,
};

// For a program that is handed host paths (a command-line tool), creating a
// file by its host path by atomic replacement, bypassing the drives. Errors
// as for createFileReplacing.
int createHostFileReplacing(std::string_view hostPath, HostReplacement how);

// The new files of a replacement are named after its target, then
// "PID-COUNT". newFileWriter gives the process id from that end of a name
// (0 when it is no such end); isAbandonedNewFile tells a new file that a
// killed writer left: its process is gone and nobody holds its lock. Also
// for a tool that writes its own new files the same way.
pid_t newFileWriter(std::string_view pidAndCount);
bool isAbandonedNewFile(const std::string& path, pid_t writer);

// Reads up to count bytes into buffer; bytesRead tells how many arrived (fewer
// at the end of the file). False on a host failure (EIO gives 30).
bool readFile(int handle, char* buffer, std::size_t count, std::size_t& bytesRead);

// Writes bytes; bytesWritten tells how many went out. False on a failure
// (EIO, a full disk or a file-size limit give 29); for a replacing file every
// later write and the close then fail too.
bool writeFile(int handle, std::string_view bytes, std::size_t& bytesWritten);

// Writes the count pieces one after the other, as writeFile would write them
// joined, in as few host calls as it can.
bool writeFileGathered(int handle, const std::string_view* pieces, std::size_t count,
                       std::size_t& bytesWritten);

// Moves the position of the next read or write (DOS "move file pointer").
bool setFilePosition(int handle, std::int64_t position);

// The byte position of the next read or write, -1 (error 6) for a bad handle.
std::int64_t filePosition(int handle);

// The file's size in bytes, -1 on failure.
std::int64_t fileSize(int handle);

// The file's date and time (its host modification time), or the one set
// with setFileTime on this handle.
bool getFileTime(int handle, DosFileTime& time);

// Gives the file this date and time when it is closed (later writes do not
// change it again, as under DOS).
bool setFileTime(int handle, DosFileTime time);

// Gives the file of handle the host's permission bits of the file of
// fromHandle, so that a copied program stays executable (applied to a
// replacing file's new file, which keeps them when it takes the old one's place).
bool copyFilePermissions(int fromHandle, int handle);

// Closes the handle; for a replacing file this completes the replacement.
// False when any write or the completion failed (the DOS error tells why).
bool closeFile(int handle);

// Closes the handle without keeping what was written to it: the new file of
// createFileReplacing is removed and the file it would have replaced stays as
// it was. Any other handle is simply closed.
void discardFile(int handle);

// An entry found by a directory search. name is code page 437.
struct DosDirectoryEntry {
    std::string name;
    int attributes = 0;
    std::int64_t size = 0;
    DosFileTime time;
};

// The DOS "find first": the first entry (in name order) matching the last name
// of dosPattern (wildcards * and ?) whose hidden, system and directory
// attributes all lie in attributes (63 matches every entry). Errors: 18 when
// a pattern with wildcards matches nothing, 2 when a plain name is missing, 3
// when the directory is missing; found is left alone then.
bool findFirstEntry(std::string_view dosPattern, int attributes, DosDirectoryEntry& found);

// Creates the directory dosPath (no final backslash). 80 when an entry of that
// name exists, 3 when the directory above is missing, 82 for other failures.
bool createDirectory(std::string_view dosPath);

// True when both DOS paths name the same existing host entry (the same file
// reached through two different texts).
bool sameDirectoryEntry(std::string_view dosPathA, std::string_view dosPathB);

} // namespace machine
