#include "converter/host_files.h"

#include <array>
#include <cstring>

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

// Reads exactly count bytes into buffer; false when the file ends first or a
// read fails.
bool readWhole(int handle, char* buffer, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        std::size_t got = 0;
        if (!machine::readFile(handle, buffer + done, count - done, got) || got == 0) {
            return false;
        }
        done += got;
    }
    return true;
}

} // namespace

bool readWholeFile(std::string_view hostPath, std::string& bytes, std::string& reason) {
    const int handle = openForReading(hostPath);
    if (handle == machine::NO_FILE) {
        reason = lastReason();
        return false;
    }
    // Read straight into the text: as much as the size tells, then in blocks
    // should the file have grown meanwhile.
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
    if (!read) {
        reason = lastReason();
    }
    machine::closeFile(handle);
    return read;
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

bool loadAddressRecords(std::string_view hostPath, std::vector<PersonCard>& cards,
                        std::string& reason) {
    cards.clear();
    const int handle = openForReading(hostPath);
    if (handle == machine::NO_FILE) {
        reason = lastReason();
        return false;
    }
    const std::int64_t size = machine::fileSize(handle);
    bool read = size >= 0 && size % CARD_RECORD_SIZE == 0;
    if (read) {
        cards.resize(static_cast<std::size_t>(size) / CARD_RECORD_SIZE);
        read = readWhole(handle, reinterpret_cast<char*>(cards.data()),
                         cards.size() * CARD_RECORD_SIZE);
    }
    machine::closeFile(handle);
    if (!read) {
        cards.clear();
        reason = machine::cp437ToUtf8(recordReadErrorText(machine::DOS_INVALID_FORMAT));
        return false;
    }
    const std::size_t parts = partCountFor(cards.size(), RECORDS_PER_PART);
    runParts(parts, [&cards, parts](std::size_t part) {
        const std::size_t end = partStart(cards.size(), parts, part + 1);
        std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
        for (std::size_t i = partStart(cards.size(), parts, part); i < end; ++i) {
            std::memcpy(record.data(), &cards[i], CARD_RECORD_SIZE);
            cards[i] = cardFromRecord(record);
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
