/*
 * Offers DOS-style file handles on top of host descriptors. A handle leads through fileOf to a
 * slot in openFiles, and failures come back as a return value with the DOS error set. Existing
 * files are opened in place, while new contents go to a hidden file beside the target. closeFile
 * renames that file over the target, so a save that fails or is discarded before then leaves the
 * old file as it was.
 */
#include "machine/dos_files.h"

#include "machine/dos_errors.h"
#include "machine/drives.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace machine {
namespace {

// A handle is the slot index plus this number: slot 0 is handle 5 and slot 31, the last, is handle
// 36.
constexpr int FIRST_HANDLE = 5;
constexpr std::size_t MAX_OPEN_FILES = 32;
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

// What completing a replacement forces onto the disk before it returns.
enum class ReplacementFlush {
    // The new file before it takes the old one's place, then the directory.
    FILE_AND_DIRECTORY,
    // The new file only; the caller flushes the directory once for many files.
    FILE_ONLY,
    // Nothing: put in place alone, as command-line tools replace their output.
    NONE,
    // FILE_AND_DIRECTORY when the target exists, else NONE: decided when the
    // replacement is created.
    FILE_AND_DIRECTORY_OVER_EXISTING,
};

// One slot of the handle table. It owns a bare descriptor and has no destructor, so code that
// empties a slot must also see to closing the descriptor.
struct OpenFile {
    bool inUse = false;
    int descriptor = -1;
    bool readable = false;
    bool writable = false;
    // Writes go to temporaryPath, which closing renames over targetPath.
    bool replacing = false;
    // Both paths are set for replacements only.
    std::string temporaryPath;
    std::string targetPath;
    // The first failure while writing a replacement; it spoils the replacement.
    int writeError = DOS_NO_ERROR;
    // How far the replacement is forced onto the disk when it completes.
    ReplacementFlush flush = ReplacementFlush::FILE_AND_DIRECTORY;
    // Set by setFileTime and applied on closing, because a later write would change the host's
    // modification time again.
    bool timePending = false;
    DosFileTime pendingTime;
};

// Grows on demand and keeps its slots for reuse. Growing may move the entries, so a pointer from
// fileOf holds only until the next file is opened.
std::vector<OpenFile> openFiles;

bool fail(int dosError) {
    setDosLastError(dosError);
    return false;
}

int failOpen(int dosError) {
    setDosLastError(dosError);
    return NO_FILE;
}

// Handle 7 gives slot 2; a handle below 5, past the table or already closed gives error 6 and a
// null pointer.
OpenFile* fileOf(int handle) {
    const int index = handle - FIRST_HANDLE;
    if (index < 0 || static_cast<std::size_t>(index) >= openFiles.size() ||
        !openFiles[index].inUse) {
        setDosLastError(DOS_INVALID_HANDLE);
        return nullptr;
    }
    return &openFiles[index];
}

// Enters file into the handle table; NO_FILE (error 4, descriptor closed) when full.
int addHandle(OpenFile file) {
    // The first free slot is taken, so the number of a closed handle can soon belong to another
    // file.
    for (std::size_t i = 0; i < openFiles.size(); ++i) {
        if (!openFiles[i].inUse) {
            openFiles[i] = std::move(file);
            return FIRST_HANDLE + static_cast<int>(i);
        }
    }
    if (openFiles.size() >= MAX_OPEN_FILES) {
        ::close(file.descriptor);
        return failOpen(DOS_TOO_MANY_OPEN_FILES);
    }
    openFiles.push_back(std::move(file));
    return FIRST_HANDLE + static_cast<int>(openFiles.size() - 1);
}

// A file counts as read-only when no one has a write bit: 0444 is read-only, 0644 is not.
bool markedReadOnly(const struct stat& status) {
    return (status.st_mode & 0222) == 0;
}

// The error for a host entry that is not a plain file.
int notAPlainFileError(const struct stat& status) {
    return S_ISREG(status.st_mode) ? DOS_NO_ERROR : DOS_ACCESS_DENIED;
}

// Opens an existing host file; a missing one gives 2, a directory or device 5.
int openExistingHostFile(const std::string& hostPath, bool forWriting) {
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0) {
        return failOpen(dosErrorFromHost(errno, HostOperation::looking));
    }
    // The mode bits are checked here because the host would let a superuser write to a file marked
    // read-only.
    if (notAPlainFileError(status) != DOS_NO_ERROR || (forWriting && markedReadOnly(status))) {
        return failOpen(DOS_ACCESS_DENIED);
    }
    // Non-blocking, so that an entry swapped for a pipe meanwhile cannot hang the open.
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int descriptor = ::open(hostPath.c_str(), flags);
    if (descriptor < 0) {
        return failOpen(dosErrorFromHost(errno, HostOperation::looking));
    }
    // Checked again on the open descriptor, since the name may by now lead to another entry than
    // the one examined above.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return failOpen(DOS_ACCESS_DENIED);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    OpenFile file;
    file.inUse = true;
    file.descriptor = descriptor;
    file.readable = true;
    file.writable = forWriting;
    return addHandle(std::move(file));
}

int openExisting(std::string_view dosPath, bool forWriting) {
    const HostLocation location = locateDosPath(dosPath);
    if (location.error != DOS_NO_ERROR) {
        return failOpen(location.error);
    }
    if (!location.exists) {
        return failOpen(DOS_FILE_NOT_FOUND);
    }
    return openExistingHostFile(location.hostPath, forWriting);
}

// The file a replacement finally lands on: an existing symbolic link is
// followed, so the link stays and its target is replaced.
std::string replacementTarget(const std::string& hostPath) {
    struct stat status {};
    if (::lstat(hostPath.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        // A link whose target is missing cannot be resolved; the link's own path is then returned,
        // and the rename replaces the link.
        if (::realpath(hostPath.c_str(), resolved) != nullptr) {
            return resolved;
        }
    }
    return hostPath;
}

// Checks that an existing target may be replaced; its permission bits go to mode.
int checkReplaceable(const std::string& target, mode_t& mode, bool& exists) {
    struct stat status {};
    exists = ::stat(target.c_str(), &status) == 0;
    if (!exists) {
        // A missing target is fine, as there is nothing to protect; any other failure to look at
        // it stops the replacement.
        return errno == ENOENT ? DOS_NO_ERROR : dosErrorFromHost(errno, HostOperation::looking);
    }
    if (notAPlainFileError(status) != DOS_NO_ERROR || markedReadOnly(status)) {
        return DOS_ACCESS_DENIED;
    }
    // A rename needs write permission for the directory, not for the file, so without this test a
    // file closed to the user could be replaced.
    if (::access(target.c_str(), W_OK) != 0) {
        return dosErrorFromHost(errno, HostOperation::writing);
    }
    mode = status.st_mode & 07777;
    return DOS_NO_ERROR;
}

// The new files of a replacement are named ".NAME.new-PID-COUNT" beside NAME.
std::string temporaryPrefix(const std::string& target) {
    // For "/data/A.DAT" this gives ".A.DAT.new-". A name without a slash is used whole, because
    // npos + 1 is 0.
    return "." + target.substr(target.rfind('/') + 1) + ".new-";
}

// Creates a new, unused hidden file next to target; its path goes to
// temporaryPath. The file stays locked while it is open, which tells a later
// save that it is still being written.
int createTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    // Runs on for the life of the process, so two replacements of the same target get different
    // names.
    static unsigned counter = 0;
    // The new file must lie in the target's directory, since a rename cannot cross from one file
    // system to another.
    const std::string directory = target.substr(0, target.rfind('/') + 1);
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt) {
        temporaryPath = directory + temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                        std::to_string(++counter);
        // O_EXCL makes the call fail when the name is taken, so no existing file is opened or
        // emptied.
        const int descriptor =
            ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor >= 0) {
            ::flock(descriptor, LOCK_EX | LOCK_NB);
        }
        // Only a name already taken is worth another try; other failures go to the caller, which
        // reads errno.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

// Removes the new files that killed replacements of target left beside it.
void removeAbandonedReplacements(const std::string& target) {
    const std::string directory = target.substr(0, target.rfind('/') + 1);
    const std::string prefix = temporaryPrefix(target);
    DIR* const entries = ::opendir(directory.c_str());
    // Tidying up is optional: the new file is already in place, so an unreadable directory is no
    // error.
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        // Gives 0 for a name that does not go on as PID-COUNT, and isAbandonedNewFile then leaves
        // that file alone.
        const pid_t writer = newFileWriter(name.substr(prefix.size()));
        const std::string path = directory + std::string(name);
        if (isAbandonedNewFile(path, writer)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(entries);
}

// A rename is a change to the directory, so it is sure to be on the disk only once the directory
// itself is flushed.
bool flushHostDirectory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

// Flushes a finished replacement and renames it over its target.
int completeReplacement(OpenFile& file) {
    // Starting from the earlier write error makes a spoiled replacement skip the flush and the
    // rename, yet still be closed and removed. The first error is the one reported.
    int error = file.writeError;
    if (error == DOS_NO_ERROR && file.flush != ReplacementFlush::NONE &&
        ::fsync(file.descriptor) != 0) {
        error = dosErrorFromHost(errno, HostOperation::writing);
    }
    // The host may report a failed write as late as the close, so this must come before the
    // rename.
    if (::close(file.descriptor) != 0 && error == DOS_NO_ERROR) {
        error = dosErrorFromHost(errno, HostOperation::writing);
    }
    // The rename swaps the files in one step: other programs find either the old contents or the
    // new, not a part.
    if (error == DOS_NO_ERROR &&
        ::rename(file.temporaryPath.c_str(), file.targetPath.c_str()) != 0) {
        error = dosErrorFromHost(errno, HostOperation::writing);
    }
    if (error != DOS_NO_ERROR) {
        ::unlink(file.temporaryPath.c_str());
        return error;
    }
    removeAbandonedReplacements(file.targetPath);
    if (file.flush == ReplacementFlush::FILE_AND_DIRECTORY) {
        // A name without a directory part lies in the current directory.
        const std::size_t slash = file.targetPath.rfind('/');
        flushHostDirectory(slash == std::string::npos ? std::string(".")
                                                      : file.targetPath.substr(0, slash + 1));
    }
    return DOS_NO_ERROR;
}

void applyPendingTime(const OpenFile& file) {
    if (!file.timePending) {
        return;
    }
    // The access time is left as it is. This needs the open descriptor, so it must run before the
    // close and after the last write.
    const timespec times[2] = {{0, UTIME_OMIT}, {hostTimeOf(file.pendingTime), 0}};
    ::futimens(file.descriptor, times);
}

// Creates a new file beside the target that closeFile renames over it.
int createHostReplacement(const std::string& hostPath, ReplacementFlush flush) {
    OpenFile file;
    file.targetPath = replacementTarget(hostPath);
    mode_t mode = 0;
    bool exists = false;
    const int error = checkReplaceable(file.targetPath, mode, exists);
    if (error != DOS_NO_ERROR) {
        return failOpen(error);
    }
    file.descriptor = createTemporaryBeside(file.targetPath, file.temporaryPath);
    if (file.descriptor < 0) {
        return failOpen(dosErrorFromHost(errno, HostOperation::writing));
    }
    // An existing target passes its permission bits on; a file under a new name keeps those it was
    // created with.
    if (exists && ::fchmod(file.descriptor, mode) != 0) {
        // The error is taken first because the close and the unlink may change errno.
        const int chmodError = dosErrorFromHost(errno, HostOperation::writing);
        ::close(file.descriptor);
        ::unlink(file.temporaryPath.c_str());
        return failOpen(chmodError);
    }
    file.inUse = true;
    file.writable = true;
    file.replacing = true;
    // Settled here, where it is known whether the target exists, so completeReplacement does not
    // meet this value.
    if (flush == ReplacementFlush::FILE_AND_DIRECTORY_OVER_EXISTING) {
        flush = exists ? ReplacementFlush::FILE_AND_DIRECTORY : ReplacementFlush::NONE;
    }
    file.flush = flush;
    // Passes a copy, so the temporary path is still at hand below. When the table is full,
    // addHandle has closed the descriptor and only the file remains to be removed.
    const int handle = addHandle(file);
    if (handle == NO_FILE) {
        ::unlink(file.temporaryPath.c_str());
    }
    return handle;
}

// The same for a DOS path.
int createReplacement(std::string_view dosPath, ReplacementFlush flush) {
    const HostLocation location = locateDosPath(dosPath);
    if (location.error != DOS_NO_ERROR) {
        return failOpen(location.error);
    }
    if (location.name.empty()) {
        return failOpen(DOS_ACCESS_DENIED);
    }
    return createHostReplacement(location.hostPath, flush);
}

} // namespace

// Takes the process number from the part of the name after the prefix: "4711-12" gives 4711, while
// "4711", "4711-" and "4711-x" give 0.
pid_t newFileWriter(std::string_view rest) {
    pid_t writer = 0;
    const char* const end = rest.data() + rest.size();
    const auto [after, error] = std::from_chars(rest.data(), end, writer);
    if (error != std::errc{} || after == rest.data() || after == end || *after != '-') {
        return 0;
    }
    const std::string_view count(after + 1, static_cast<std::size_t>(end - after - 1));
    return count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos
               ? 0
               : writer;
}

bool isAbandonedNewFile(const std::string& path, pid_t writer) {
    // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH means that it is
    // gone; a refusal for lack of permission means that it is still there.
    if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) {
        return false;
    }
    // The writer may still run although its number is unknown here, as between process namespaces,
    // so the lock taken by createTemporaryBeside is asked as well.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return false;
    }
    // LOCK_NB answers at once instead of waiting for the writer; closing the descriptor gives the
    // lock up again.
    const bool unlocked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return unlocked;
}

void failWritesBeyondSizeLimit() {
    // By default this signal ends the process. When it is ignored, the write fails instead and
    // becomes a DOS write fault.
    std::signal(SIGXFSZ, SIG_IGN);
}

int openFileForReading(std::string_view dosPath) {
    return openExisting(dosPath, false);
}

// Writes go straight into the existing file, so discardFile cannot take them back.
int openFileForReadWrite(std::string_view dosPath) {
    return openExisting(dosPath, true);
}

int createFileReplacing(std::string_view dosPath) {
    return createReplacement(dosPath, ReplacementFlush::FILE_AND_DIRECTORY);
}

// The directory is not flushed on closing; call flushDirectory once after the last copy is closed.
int createFileCopy(std::string_view dosPath) {
    return createReplacement(dosPath, ReplacementFlush::FILE_ONLY);
}

bool flushDirectory(std::string_view dosDirectory) {
    const HostLocation location = locateDosPath(dosDirectory);
    if (location.error != DOS_NO_ERROR) {
        return fail(location.error);
    }
    if (!flushHostDirectory(location.hostPath)) {
        return fail(dosErrorFromHost(errno, HostOperation::writing));
    }
    return true;
}

int createHostFileReplacing(std::string_view hostPath, HostReplacement how) {
    return createHostReplacement(std::string(hostPath),
                                 how == HostReplacement::FORCED_OVER_EXISTING
                                     ? ReplacementFlush::FILE_AND_DIRECTORY_OVER_EXISTING
                                     : ReplacementFlush::NONE);
}

// Fewer bytes than asked for together with true means the end of the file. After a failure,
// bytesRead still tells how many bytes arrived.
bool readFile(int handle, char* buffer, std::size_t count, std::size_t& bytesRead) {
    bytesRead = 0;
    const OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return false;
    }
    if (!file->readable) {
        return fail(DOS_ACCESS_DENIED);
    }
    // One host read may deliver less than asked for, so it is repeated until the buffer is full or
    // the file ends.
    while (bytesRead < count) {
        const ssize_t got = ::read(file->descriptor, buffer + bytesRead, count - bytesRead);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return fail(dosErrorFromHost(errno, HostOperation::reading));
        }
        if (got == 0) {
            break;
        }
        bytesRead += static_cast<std::size_t>(got);
    }
    return true;
}

namespace {

// The pieces from the first not written whole on, the first without the
// bytes of it already written.
int remainingPieces(const std::string_view* pieces, std::size_t count, std::size_t written,
                    iovec* vectors) {
    int used = 0;
    for (std::size_t piece = 0; piece < count; ++piece) {
        // With pieces of 3, 5 and 4 bytes and 5 written, the first is skipped, the second starts
        // at its byte 2 with 3 left, and the third goes whole. Empty pieces are skipped too.
        if (written >= pieces[piece].size()) {
            written -= pieces[piece].size();
            continue;
        }
        // iovec has no const pointer, but writev only reads from it.
        vectors[used].iov_base = const_cast<char*>(pieces[piece].data() + written);
        vectors[used].iov_len = pieces[piece].size() - written;
        written = 0;
        ++used;
    }
    return used;
}

// The pieces one host call takes at most.
constexpr std::size_t GATHERED_PIECE_LIMIT = 1024;

// Writes the count pieces (at most GATHERED_PIECE_LIMIT) whole; false with
// the DOS error after a failure.
bool writePieces(OpenFile& file, const std::string_view* pieces, std::size_t count,
                 std::size_t& bytesWritten) {
    std::size_t total = 0;
    for (std::size_t piece = 0; piece < count; ++piece) {
        total += pieces[piece].size();
    }
    iovec vectors[GATHERED_PIECE_LIMIT];
    for (std::size_t written = 0; written < total;) {
        // The host may take only part of the bytes, so the list is built anew from the running
        // total before each call.
        const int used = remainingPieces(pieces, count, written, vectors);
        const ssize_t put = ::writev(file.descriptor, vectors, used);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // Writing nothing while bytes remain counts as a fault, as the loop might otherwise never
        // end.
        if (put <= 0) {
            const int error =
                put < 0 ? dosErrorFromHost(errno, HostOperation::writing) : DOS_WRITE_FAULT;
            // Only a replacement remembers the error; a file opened in place may be written again.
            if (file.replacing) {
                file.writeError = error;
            }
            return fail(error);
        }
        written += static_cast<std::size_t>(put);
        bytesWritten += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

bool writeFileGathered(int handle, const std::string_view* pieces, std::size_t count,
                       std::size_t& bytesWritten) {
    bytesWritten = 0;
    OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return false;
    }
    if (!file->writable) {
        return fail(DOS_ACCESS_DENIED);
    }
    // After one failed write the new file has a gap, so later writes are refused with the same
    // error.
    if (file->writeError != DOS_NO_ERROR) {
        return fail(file->writeError);
    }
    // 2500 pieces go out in batches of 1024, 1024 and 452, and bytesWritten adds up over them,
    // also when a later one fails.
    for (std::size_t first = 0; first < count; first += GATHERED_PIECE_LIMIT) {
        const std::size_t batch = std::min(count - first, GATHERED_PIECE_LIMIT);
        if (!writePieces(*file, pieces + first, batch, bytesWritten)) {
            return false;
        }
    }
    return true;
}

bool writeFile(int handle, std::string_view bytes, std::size_t& bytesWritten) {
    return writeFileGathered(handle, &bytes, 1, bytesWritten);
}

std::int64_t filePosition(int handle) {
    const OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return -1;
    }
    const off_t position = ::lseek(file->descriptor, 0, SEEK_CUR);
    if (position < 0) {
        setDosLastError(dosErrorFromHost(errno, HostOperation::looking));
    }
    return position;
}

// A position past the end is accepted; a write there leaves a gap that reads as zeros.
bool setFilePosition(int handle, std::int64_t position) {
    const OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return false;
    }
    if (::lseek(file->descriptor, static_cast<off_t>(position), SEEK_SET) < 0) {
        return fail(dosErrorFromHost(errno, HostOperation::looking));
    }
    return true;
}

// For a replacement this is the size of the new file so far, not that of the target.
std::int64_t fileSize(int handle) {
    const OpenFile* file = fileOf(handle);
    struct stat status {};
    if (file == nullptr) {
        return -1;
    }
    if (::fstat(file->descriptor, &status) != 0) {
        setDosLastError(dosErrorFromHost(errno, HostOperation::looking));
        return -1;
    }
    return status.st_size;
}

bool getFileTime(int handle, DosFileTime& time) {
    const OpenFile* file = fileOf(handle);
    struct stat status {};
    if (file == nullptr) {
        return false;
    }
    // A time set but not yet applied comes first, so the caller reads back what it set.
    if (file->timePending) {
        time = file->pendingTime;
        return true;
    }
    if (::fstat(file->descriptor, &status) != 0) {
        return fail(dosErrorFromHost(errno, HostOperation::looking));
    }
    time = dosFileTimeOf(status.st_mtim.tv_sec);
    return true;
}

bool setFileTime(int handle, DosFileTime time) {
    OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return false;
    }
    file->timePending = true;
    file->pendingTime = time;
    return true;
}

bool copyFilePermissions(int fromHandle, int handle) {
    const OpenFile* from = fileOf(fromHandle);
    const OpenFile* file = fileOf(handle);
    struct stat status {};
    if (from == nullptr || file == nullptr) {
        return false;
    }
    // Only the nine read, write and execute bits are copied, not the set-id and sticky bits.
    if (::fstat(from->descriptor, &status) != 0 ||
        ::fchmod(file->descriptor, status.st_mode & 0777) != 0) {
        return fail(dosErrorFromHost(errno, HostOperation::writing));
    }
    return true;
}

bool closeFile(int handle) {
    OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return false;
    }
    // The slot is freed before the host calls, so the handle is gone even when closing fails and
    // must not be closed again.
    OpenFile closing = std::move(*file);
    *file = OpenFile{};
    applyPendingTime(closing);
    int error = DOS_NO_ERROR;
    if (closing.replacing) {
        error = completeReplacement(closing);
    } else if (::close(closing.descriptor) != 0 && closing.writable) {
        // A failed close matters only for a writable file, where data may be lost.
        error = dosErrorFromHost(errno, HostOperation::writing);
    }
    return error == DOS_NO_ERROR || fail(error);
}

void discardFile(int handle) {
    OpenFile* file = fileOf(handle);
    if (file == nullptr) {
        return;
    }
    OpenFile closing = std::move(*file);
    *file = OpenFile{};
    ::close(closing.descriptor);
    // Only a replacement has a file to remove; its target was not touched.
    if (closing.replacing) {
        ::unlink(closing.temporaryPath.c_str());
    }
}

} // namespace machine
