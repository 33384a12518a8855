#include "converter/host_files.h"

#include <array>
#include <cstring>
#include <new>

#include "addressfile/address_records.h"
#include "common/dos_services.h"
#include "converter/parallel_parts.h"
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"

namespace converter {
namespace {

constexpr std::size_t READ_BLOCK = 1 << 20;
// Records per part below which turning them into cards in parts does not pay.
constexpr std::size_t RECORDS_PER_PART = 1024;

std::string lastReason() {
    return machine::cp437ToUtf8(DosErrorText());
}

int openForReading(std::string_view hostPath) {
    return hostPath == STANDARD_STREAM ? machine::openStandardInput()
                                       : machine::openHostFileForReading(hostPath);
}

int openForWriting(std::string_view hostPath) {
    return hostPath == STANDARD_STREAM ? machine::openStandardOutput()
                                       : machine::createHostFileReplacing(hostPath);
}

// Writes the count pieces one after the other into the file, replacing it.
bool writePieces(std::string_view hostPath, const std::string_view* pieces, std::size_t count,
                 std::string& reason) {
    const int handle = openForWriting(hostPath);
    if (handle == machine::NO_FILE) {
        reason = lastReason();
        return false;
    }
    bool wrote = true;
    for (std::size_t i = 0; i < count && wrote; ++i) {
        std::size_t written = 0;
        wrote = machine::writeFile(handle, pieces[i], written) && written == pieces[i].size();
    }
    if (!wrote) {
        reason = lastReason();
    }
    const bool closed = machine::closeFile(handle);
    if (wrote && !closed) {
        reason = lastReason();
    }
    return wrote && closed;
}

// Reads the file from its position to its end into bytes: as much as the
// size tells, then in blocks should the file have grown meanwhile.
bool readRest(int handle, std::string& bytes) {
    const std::int64_t size = machine::fileSize(handle);
    bytes.assign(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::size_t used = 0;
    std::size_t got = 0;
    bool read = true;
    do {
        if (used == bytes.size()) {
            bytes.resize(used + READ_BLOCK);
        }
        read = machine::readFile(handle, bytes.data() + used, bytes.size() - used, got);
        used += read ? got : 0;
    } while (read && got > 0);
    bytes.resize(used);
    return read;
}

// The bytes of an open file from its position on into input, mapped (when
// that is its start) or read; closes the handle.
// False when a read fails (the DOS error tells why).
bool takeWholeFile(int handle, InputBytes& input) {
    input.mapped = machine::filePosition(handle) == 0 && machine::mapWholeFile(handle, input.bytes);
    const bool read = input.mapped || readRest(handle, input.copy);
    if (!input.mapped) {
        input.bytes = input.copy;
    }
    machine::closeFile(handle);
    return read;
}

} // namespace

InputBytes::~InputBytes() {
    if (mapped) {
        machine::unmapWholeFile(bytes);
    }
}

bool readWholeFile(std::string_view hostPath, InputBytes& input, std::string& reason) {
    const int handle = openForReading(hostPath);
    if (handle == machine::NO_FILE || !takeWholeFile(handle, input)) {
        reason = lastReason();
        return false;
    }
    return true;
}

bool writeWholeFile(std::string_view hostPath, std::string_view bytes, std::string& reason) {
    return writePieces(hostPath, &bytes, 1, reason);
}

bool writeWholeFile(std::string_view hostPath, const std::vector<std::string>& pieces,
                    std::string& reason) {
    const std::vector<std::string_view> views(pieces.begin(), pieces.end());
    return writePieces(hostPath, views.data(), views.size(), reason);
}

bool loadAddressFile(std::string_view hostPath, CardList& cards, std::string& reason,
                     bool& missing) {
    missing = false;
    const int handle = openForReading(hostPath);
    if (handle == machine::NO_FILE) {
        missing = machine::dosLastError() == machine::DOS_FILE_NOT_FOUND;
        reason = lastReason();
        return false;
    }
    if (const int error = readCardRecords(handle, cards); error != 0) {
        reason = machine::cp437ToUtf8(recordReadErrorText(error));
        return false;
    }
    return true;
}

bool loadAddressRecords(std::string_view hostPath, LoadedCards& loaded, std::string& reason) {
    loaded = LoadedCards{};
    const int handle = openForReading(hostPath);
    if (handle == machine::NO_FILE) {
        reason = lastReason();
        return false;
    }
    // As the program's loader: a failed read, like a record cut short, is a
    // file in no valid format.
    InputBytes input;
    const bool read = takeWholeFile(handle, input);
    const std::string_view bytes = input.bytes;
    if (!read || bytes.size() % CARD_RECORD_SIZE != 0) {
        reason = machine::cp437ToUtf8(recordReadErrorText(machine::DOS_INVALID_FORMAT));
        return false;
    }
    // Uninitialised: each part makes its cards in place, touching its own
    // memory for the first time side by side with the others.
    const std::size_t count = bytes.size() / CARD_RECORD_SIZE;
    loaded.storage.reset(new std::byte[bytes.size()]);
    loaded.cards.resize(count);
    const std::size_t parts = partCountFor(count, RECORDS_PER_PART);
    runParts(parts, [&](std::size_t part) {
        const std::size_t end = partStart(count, parts, part + 1);
        std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
        for (std::size_t i = partStart(count, parts, part); i < end; ++i) {
            std::memcpy(record.data(), bytes.data() + i * CARD_RECORD_SIZE, CARD_RECORD_SIZE);
            loaded.cards[i] =
                new (&loaded.storage[i * CARD_RECORD_SIZE]) PersonCard(cardFromRecord(record));
        }
    });
    return true;
}

bool saveAddressFile(std::string_view hostPath, const CardList& cards, std::string& reason) {
    const int handle = openForWriting(hostPath);
    if (handle == machine::NO_FILE || writeCardRecords(handle, cards) != 0) {
        reason = lastReason();
        return false;
    }
    return true;
}

} // namespace converter
