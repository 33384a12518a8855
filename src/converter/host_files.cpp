#include "converter/host_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "addressfile/address_records.h"
#include "common/dos_services.h"
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"

namespace converter {
namespace {

constexpr std::size_t READ_BLOCK = 1 << 16;

// The reason for a DOS error, as the program tells it.
std::string reasonOf(int dosError) {
    machine::setDosLastError(dosError);
    return machine::cp437ToUtf8(DosErrorText());
}

std::string lastReason() {
    return machine::cp437ToUtf8(DosErrorText());
}

int hostError(machine::HostOperation operation) {
    return machine::dosErrorFromHost(errno, operation);
}

// An input file opened for reading, or the standard input; -1 with the DOS
// error. Only a plain file is opened (a directory or a device gives 5), and
// without waiting, so that a pipe put in its place meanwhile cannot hang the
// open.
struct Input {
    int descriptor = -1;
    bool standard = false;
};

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
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        dosError = hostError(machine::HostOperation::looking);
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        dosError = machine::DOS_ACCESS_DENIED;
        return {};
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
    if (!input.standard) {
        ::close(input.descriptor);
    }
}

// Appends what the descriptor gives from its position on, to its end or to
// at most limit bytes; false with the DOS error of a failed read.
bool readBytes(int descriptor, std::size_t limit, std::string& bytes, int& dosError) {
    std::array<char, READ_BLOCK> block;
    while (limit > 0) {
        const ssize_t got = ::read(descriptor, block.data(), std::min(block.size(), limit));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            dosError = hostError(machine::HostOperation::reading);
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(block.data(), static_cast<std::size_t>(got));
        limit -= static_cast<std::size_t>(got);
    }
    return true;
}

// The bytes of an address file as the program's loader takes them: of a
// plain file as many as its size told when it was opened, every one of them;
// of a pipe all it gives. False when a read fails or falls short.
bool readAddressBytes(int descriptor, std::string& bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        int ignored = 0;
        return readBytes(descriptor, SIZE_MAX, bytes, ignored);
    }
    const off_t start = ::lseek(descriptor, 0, SEEK_CUR);
    if (start < 0) {
        return false;
    }
    const auto length = static_cast<std::size_t>(status.st_size > start ? status.st_size - start : 0);
    int ignored = 0;
    return readBytes(descriptor, length, bytes, ignored) && bytes.size() == length;
}

// Writes all bytes to the standard output; false with the DOS error.
bool writeStandardOutput(std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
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

// Writes the bytes as the whole file by atomic replacement, or to the
// standard output.
bool writeBytes(std::string_view hostPath, std::string_view bytes, Durability durability,
                std::string& reason) {
    if (hostPath == STANDARD_STREAM) {
        return writeStandardOutput(bytes, reason);
    }
    const int handle = machine::createHostFileReplacing(
        hostPath, durability == Durability::FORCED ? machine::HostReplacement::FORCED_OVER_EXISTING
                                                   : machine::HostReplacement::RENAMED);
    if (handle == machine::NO_FILE) {
        reason = lastReason();
        return false;
    }
    std::size_t written = 0;
    const bool wrote = machine::writeFile(handle, bytes, written) && written == bytes.size();
    if (!wrote) {
        reason = lastReason();
    }
    // Closing completes the replacement, or after a failed write removes the new file.
    const bool closed = machine::closeFile(handle);
    if (wrote && !closed) {
        reason = lastReason();
    }
    return wrote && closed;
}

} // namespace

bool readWholeFile(std::string_view hostPath, std::string& bytes, std::string& reason) {
    bytes.clear();
    int dosError = machine::DOS_NO_ERROR;
    const Input input = openInput(hostPath, dosError);
    if (input.descriptor < 0) {
        reason = reasonOf(dosError);
        return false;
    }
    const bool read = readBytes(input.descriptor, SIZE_MAX, bytes, dosError);
    closeInput(input);
    if (!read) {
        reason = reasonOf(dosError);
    }
    return read;
}

bool writeWholeFile(std::string_view hostPath, std::string_view bytes, std::string& reason) {
    return writeBytes(hostPath, bytes, Durability::RENAMED, reason);
}

bool loadAddressFile(std::string_view hostPath, CardList& cards, std::string& reason,
                     bool& missing) {
    int dosError = machine::DOS_NO_ERROR;
    const Input input = openInput(hostPath, dosError);
    missing = input.descriptor < 0 && dosError == machine::DOS_FILE_NOT_FOUND;
    if (input.descriptor < 0) {
        reason = reasonOf(dosError);
        return false;
    }
    std::string bytes;
    const bool read = readAddressBytes(input.descriptor, bytes);
    closeInput(input);
    // A failed read, like a record cut short, is a file in no valid format.
    if (!read || bytes.size() % CARD_RECORD_SIZE != 0) {
        reason = machine::cp437ToUtf8(recordReadErrorText(machine::DOS_INVALID_FORMAT));
        return false;
    }
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    for (std::size_t offset = 0; offset < bytes.size(); offset += CARD_RECORD_SIZE) {
        std::copy_n(bytes.data() + offset, CARD_RECORD_SIZE, record.begin());
        if (!appendCard(cards, cardFromRecord(record))) {
            reason = reasonOf(machine::DOS_NOT_ENOUGH_MEMORY);
            return false;
        }
    }
    return true;
}

bool saveAddressFile(std::string_view hostPath, const CardList& cards, Durability durability,
                     std::string& reason) {
    std::string records;
    records.reserve(static_cast<std::size_t>(cards.count) * CARD_RECORD_SIZE);
    for (const CardNode* node = cards.first; node != nullptr; node = node->next) {
        const auto record = cardToRecord(node->card);
        records.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return writeBytes(hostPath, records, durability, reason);
}

} // namespace converter
