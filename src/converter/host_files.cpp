#include "converter/host_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/dos_services.h"
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "records/address_records.h"

using cards::CARD_RECORD_SIZE;

namespace converter {
namespace {

constexpr std::size_t READ_BLOCK = 1 << 16;

// The reason for a DOS error, as the program tells it.
std::string reasonOf(int dosError) {
    machine::setDosLastError(dosError);
    return machine::cp437ToUtf8(common::DosErrorText());
}

std::string lastReason() {
    return machine::cp437ToUtf8(common::DosErrorText());
}

int hostError(machine::HostOperation operation) {
    return machine::dosErrorFromHost(errno, operation);
}

// Symbolic links followed at most to find a descriptor's name.
constexpr int LINK_HOPS = 8;

// The number after one of the names of the process's own descriptors
// ("/dev/fd/3", "/proc/self/fd/3"); -1 when path is none.
int descriptorNamed(std::string_view path) {
    const std::string ownFolder = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view("/proc/thread-self/fd/"), std::string_view(ownFolder)}) {
        if (!path.starts_with(folder)) {
            continue;
        }
        const std::string_view number = path.substr(folder.size());
        int descriptor = -1;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), descriptor);
        return error == std::errc{} && end == number.data() + number.size() ? descriptor : -1;
    }
    return -1;
}

// The open descriptor a path names when it is one of the process's own
// (/dev/stdout, /dev/fd/63, /proc/self/fd/3, or a link to one), which the
// shell opened for this run as it was told to (to append, say): it is read or
// written as it stands, not opened anew at its start. -1 for any other path.
int ownDescriptorOf(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= LINK_HOPS; ++hop) {
        if (const int descriptor = descriptorNamed(current); descriptor >= 0) {
            return ::fcntl(descriptor, F_GETFD) != -1 ? descriptor : -1;
        }
        std::array<char, PATH_MAX> target{};
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return -1;
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        current = next.starts_with('/') ? next : current.substr(0, current.rfind('/') + 1) + next;
    }
    return -1;
}

// An input opened for reading: a file's descriptor, or one that was open
// already (the standard input's, or one the path names), which stays open.
struct Input {
    int descriptor = -1;
    bool keptOpen = false;
};

// Opens a path that names no plain file as a stream, waiting as the shell's
// own redirections do (a named pipe until its writer comes).
Input openStream(const std::string& path, int& dosError) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        dosError = hostError(machine::HostOperation::looking);
    }
    return {descriptor, false};
}

// Opens the input as the machine opens files: descriptor -1 and the DOS error
// when it fails (a missing file 2, a directory 5). A plain file is opened
// without waiting, so that a pipe put in its place meanwhile cannot hang the
// open; anything else that can be read (a device, a pipe) is a stream.
Input openInput(std::string_view hostPath, int& dosError) {
    if (hostPath == STANDARD_STREAM) {
        struct stat status {};
        if (::fstat(STDIN_FILENO, &status) != 0) {
            dosError = hostError(machine::HostOperation::looking);
            return {};
        }
        return {STDIN_FILENO, true};
    }
    const std::string path(hostPath);
    if (const int descriptor = ownDescriptorOf(path); descriptor >= 0) {
        return {descriptor, true};
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        dosError = hostError(machine::HostOperation::looking);
        return {};
    }
    if (S_ISDIR(status.st_mode)) {
        dosError = machine::DOS_ACCESS_DENIED;
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        return openStream(path, dosError);
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        dosError = hostError(machine::HostOperation::looking);
        return {};
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        dosError = machine::DOS_ACCESS_DENIED;
        return {};
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return {descriptor, false};
}

void closeInput(const Input& input) {
    if (!input.keptOpen) {
        ::close(input.descriptor);
    }
}

// Appends what the descriptor gives from its position on, to its end or to
// at most limit bytes, read straight into bytes: at a time as much as their
// capacity holds beyond their text, and at least READ_BLOCK bytes. False with
// the DOS error of a failed read.
bool readBytes(int descriptor, std::size_t limit, std::string& bytes, int& dosError) {
    while (limit > 0) {
        const std::size_t start = bytes.size();
        const std::size_t wanted = std::min(limit, std::max(bytes.capacity() - start, READ_BLOCK));
        bytes.resize(start + wanted);
        const ssize_t got = ::read(descriptor, bytes.data() + start, wanted);
        const int readError = errno;
        bytes.resize(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && readError == EINTR) {
            continue;
        }
        if (got < 0) {
            dosError = machine::dosErrorFromHost(readError, machine::HostOperation::reading);
            return false;
        }
        if (got == 0) {
            break;
        }
        limit -= static_cast<std::size_t>(got);
    }
    return true;
}

// How many bytes a plain file has from the descriptor's position on, as its
// size tells now; nothing for a pipe or a terminal.
std::optional<std::size_t> bytesLeft(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const off_t start = ::lseek(descriptor, 0, SEEK_CUR);
    if (start < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size > start ? status.st_size - start : 0);
}

// An output being written: a replacement's handle, or a stream's descriptor
// (one open already, as the standard output's, or one opened for a path that
// names no plain file, which opened tells).
struct Output {
    int handle = machine::NO_FILE;
    int descriptor = -1;
    bool opened = false;
};

// What a path names now, links followed: nothing, a plain file or a
// directory (both replaced, or refused, by the machine), or a stream.
enum class OutputKind { REPLACED, STREAM };

OutputKind outputKindOf(const std::string& path) {
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    return !exists || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) ? OutputKind::REPLACED
                                                                         : OutputKind::STREAM;
}

bool openOutput(std::string_view hostPath, Durability durability, Output& output,
                std::string& reason) {
    if (hostPath == STANDARD_STREAM) {
        // A standard output that is not open refuses at once, as a file
        // that cannot be created does.
        if (::fcntl(STDOUT_FILENO, F_GETFL) < 0) {
            reason = reasonOf(hostError(machine::HostOperation::writing));
            return false;
        }
        output.descriptor = STDOUT_FILENO;
        return true;
    }
    const std::string path(hostPath);
    if (const int descriptor = ownDescriptorOf(path); descriptor >= 0) {
        output.descriptor = descriptor;
        return true;
    }
    if (outputKindOf(path) == OutputKind::STREAM) {
        output.descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        output.opened = output.descriptor >= 0;
        if (!output.opened) {
            reason = reasonOf(hostError(machine::HostOperation::writing));
        }
        return output.opened;
    }
    output.handle = machine::createHostFileReplacing(
        hostPath, durability == Durability::FORCED ? machine::HostReplacement::FORCED_OVER_EXISTING
                                                   : machine::HostReplacement::RENAMED);
    if (output.handle == machine::NO_FILE) {
        // A new file that cannot be made because a directory on its path is
        // missing: DOS tells that as a path not found, not a file not found.
        reason = machine::dosLastError() == machine::DOS_FILE_NOT_FOUND
                     ? reasonOf(machine::DOS_PATH_NOT_FOUND)
                     : lastReason();
        return false;
    }
    return true;
}

// Writes all bytes; false with the DOS error.
bool writeOutput(const Output& output, std::string_view bytes, std::string& reason) {
    if (output.handle != machine::NO_FILE) {
        std::size_t written = 0;
        if (machine::writeFile(output.handle, bytes, written) && written == bytes.size()) {
            return true;
        }
        reason = lastReason();
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t put = ::write(output.descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            reason = reasonOf(put < 0 ? hostError(machine::HostOperation::writing)
                                      : machine::DOS_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Ends the output: closing a replacement completes it, or after a failed
// write removes the new file. False with the reason when the close fails.
bool closeOutput(const Output& output, bool written, std::string& reason) {
    if (output.handle == machine::NO_FILE) {
        const bool closed = !output.opened || ::close(output.descriptor) == 0;
        if (written && !closed) {
            reason = reasonOf(hostError(machine::HostOperation::writing));
        }
        return written && closed;
    }
    const bool closed = machine::closeFile(output.handle);
    if (written && !closed) {
        reason = lastReason();
    }
    return written && closed;
}

// Records read and written at a time: as many whole ones as fit in 64 KiB,
// through one buffer kept for every block of a file, so that the file's bytes
// never stand in memory beside its cards (and a buffer this small comes from
// pages the heap holds already, not from new ones mapped for it).
constexpr std::size_t RECORDS_PER_BLOCK = (std::size_t{1} << 16) / CARD_RECORD_SIZE;
constexpr std::size_t BLOCK_BYTES = RECORDS_PER_BLOCK * CARD_RECORD_SIZE;

// Appends the cards of the address file's records, as the program's loader
// reads them: of a plain file as many bytes as its size gave, every one of
// them; of a pipe (the standard input) all it gives. False, with the DOS
// error, when a read fails or falls short, a record is cut short or a card
// cannot be stored.
bool readRecords(int descriptor, cards::CardList& cards, int& dosError) {
    const std::optional<std::size_t> size = bytesLeft(descriptor);
    std::size_t left = size.value_or(SIZE_MAX);
    std::string block;
    block.reserve(BLOCK_BYTES);
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    for (;;) {
        const std::size_t wanted = std::min(left, BLOCK_BYTES);
        block.clear();
        // A pipe that fails tells why; a plain file that cannot be read, like
        // one cut inside a record, is in no valid format.
        if (!readBytes(descriptor, wanted, block, dosError)) {
            dosError = size ? machine::DOS_INVALID_FORMAT : dosError;
            return false;
        }
        if (block.size() % CARD_RECORD_SIZE != 0) {
            dosError = machine::DOS_INVALID_FORMAT;
            return false;
        }
        left -= block.size();
        for (std::size_t offset = 0; offset < block.size(); offset += CARD_RECORD_SIZE) {
            std::memcpy(record.data(), block.data() + offset, CARD_RECORD_SIZE);
            if (!cards::appendCard(cards, cards::cardFromRecord(record))) {
                dosError = machine::DOS_NOT_ENOUGH_MEMORY;
                return false;
            }
        }
        if (block.size() < wanted || left == 0) {
            break;
        }
    }
    // A plain file that lost bytes meanwhile is cut short.
    if (size && left > 0) {
        dosError = machine::DOS_INVALID_FORMAT;
        return false;
    }
    return true;
}

} // namespace

std::optional<FileIdentity> plainFileOf(std::string_view hostPath, StreamSide side) {
    struct stat status {};
    const bool found =
        hostPath == STANDARD_STREAM
            ? ::fstat(side == StreamSide::INPUT ? STDIN_FILENO : STDOUT_FILENO, &status) == 0
            : ::stat(std::string(hostPath).c_str(), &status) == 0;
    if (!found || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

bool readWholeFile(std::string_view hostPath, std::string& bytes, std::string& reason) {
    bytes.clear();
    int dosError = machine::DOS_NO_ERROR;
    const Input input = openInput(hostPath, dosError);
    if (input.descriptor < 0) {
        reason = reasonOf(dosError);
        return false;
    }
    // Space at once for what a plain file holds, read in one go, and for the
    // read that finds its end; a file grown meanwhile, or a pipe, is read on
    // to its end all the same.
    bytes.reserve(bytesLeft(input.descriptor).value_or(0) + READ_BLOCK);
    const bool read = readBytes(input.descriptor, SIZE_MAX, bytes, dosError);
    closeInput(input);
    if (!read) {
        reason = reasonOf(dosError);
    }
    return read;
}

bool writeWholeFile(std::string_view hostPath, std::string_view bytes, std::string& reason) {
    Output output;
    return openOutput(hostPath, Durability::RENAMED, output, reason) &&
           closeOutput(output, writeOutput(output, bytes, reason), reason);
}

bool loadCardsFromHostFile(std::string_view hostPath, cards::CardList& cards, std::string& reason,
                           bool& missing) {
    int dosError = machine::DOS_NO_ERROR;
    const Input input = openInput(hostPath, dosError);
    missing = input.descriptor < 0 && dosError == machine::DOS_FILE_NOT_FOUND;
    const bool read = input.descriptor >= 0 && readRecords(input.descriptor, cards, dosError);
    if (input.descriptor >= 0) {
        closeInput(input);
    }
    if (!read) {
        reason = dosError == machine::DOS_INVALID_FORMAT
                     ? machine::cp437ToUtf8(records::recordReadErrorText(dosError))
                     : reasonOf(dosError);
    }
    return read;
}

bool saveCardsToHostFile(std::string_view hostPath, const cards::CardList& cards,
                         Durability durability, std::string& reason) {
    Output output;
    if (!openOutput(hostPath, durability, output, reason)) {
        return false;
    }
    // The records go out block by block through one buffer into the same new
    // file, which takes the old one's place only when closed after the last.
    std::string block;
    block.reserve(BLOCK_BYTES);
    bool written = true;
    for (const cards::CardNode* node = cards.first; node != nullptr && written; node = node->next) {
        const auto record = cards::cardToRecord(node->card);
        block.append(reinterpret_cast<const char*>(record.data()), record.size());
        if (block.size() >= BLOCK_BYTES || node->next == nullptr) {
            written = writeOutput(output, block, reason);
            block.clear();
        }
    }
    return closeOutput(output, written, reason);
}

} // namespace converter
