#include "converter/host_files.h"

#include <algorithm>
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

int openForWriting(std::string_view hostPath, machine::HostReplacement how) {
    return hostPath == STANDARD_STREAM ? machine::openStandardOutput()
                                       : machine::createHostFileReplacing(hostPath, how);
}

// Writes the count pieces one after the other into the file, replacing it.
bool writePieces(std::string_view hostPath, const std::string_view* pieces, std::size_t count,
                 std::string& reason) {
    // Text made from files that stay: replaced as other tools replace theirs.
    const int handle = openForWriting(hostPath, machine::HostReplacement::RENAMED);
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

// Turns the records that stand in loaded's storage from first to before end
// into cards in their place.
void makeCardsInPlace(LoadedCards& loaded, std::size_t first, std::size_t end) {
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    for (std::size_t i = first; i < end; ++i) {
        std::byte* const place = &loaded.storage[i * CARD_RECORD_SIZE];
        std::memcpy(record.data(), place, CARD_RECORD_SIZE);
        loaded.cards[i] = new (place) PersonCard(cardFromRecord(record));
    }
}

// The bytes of an open file from its position on into input, mapped (when
// that is its start) or read; closes the handle.
// False when a read fails (the DOS error tells why).
bool takeWholeFile(int handle, InputBytes& input) {
    // A mapped file counts as read to its end (a standard input shared with
    // the caller is taken, as by reading it).
    input.mapped = machine::filePosition(handle) == 0 &&
                   machine::mapWholeFile(handle, input.bytes) &&
                   machine::setFilePosition(handle, static_cast<std::int64_t>(input.bytes.size()));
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
    // As the program's loader: the records up to the size the file has when
    // opened, read block by block (here the parts' blocks side by side); a
    // failed read, like a record cut short, is a file in no valid format.
    const std::int64_t start = machine::filePosition(handle);
    const std::int64_t size = machine::fileSize(handle);
    const std::int64_t length = start >= 0 && size > start ? size - start : 0;
    bool read = start >= 0 && size >= 0 && length % CARD_RECORD_SIZE == 0;
    const std::size_t count = read ? static_cast<std::size_t>(length) / CARD_RECORD_SIZE : 0;
    // Uninitialised: each part reads its records into their place and makes
    // its cards there, touching its memory for the first time side by side
    // with the others.
    loaded.storage.reset(new std::byte[count * CARD_RECORD_SIZE]);
    loaded.cards.resize(count);
    const std::size_t parts = partCountFor(count, RECORDS_PER_PART);
    // Whether each part read its records (a char each: parts write them side
    // by side).
    std::vector<char> partRead(parts, 0);
    runParts(read ? parts : 0, [&](std::size_t part) {
        const std::size_t first = partStart(count, parts, part);
        const std::size_t end = partStart(count, parts, part + 1);
        auto* const bytes = reinterpret_cast<char*>(&loaded.storage[first * CARD_RECORD_SIZE]);
        const std::size_t wanted = (end - first) * CARD_RECORD_SIZE;
        std::size_t got = 0;
        partRead[part] =
            machine::readFileAt(handle, start + static_cast<std::int64_t>(first) * CARD_RECORD_SIZE,
                                bytes, wanted, got) &&
            got == wanted;
        if (partRead[part] != 0) {
            makeCardsInPlace(loaded, first, end);
        }
    });
    read = read && std::all_of(partRead.begin(), partRead.end(), [](char r) { return r != 0; });
    machine::setFilePosition(handle, start + length);
    machine::closeFile(handle);
    if (!read) {
        loaded = LoadedCards{};
        reason = machine::cp437ToUtf8(recordReadErrorText(machine::DOS_INVALID_FORMAT));
        return false;
    }
    return true;
}

bool saveAddressFile(std::string_view hostPath, const CardList& cards, machine::HostReplacement how,
                     std::string& reason) {
    const int handle = openForWriting(hostPath, how);
    if (handle == machine::NO_FILE || writeCardRecords(handle, cards) != 0) {
        reason = lastReason();
        return false;
    }
    return true;
}

} // namespace converter
