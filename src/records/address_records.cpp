/*
 * Turns a card list into a run of fixed-size records in a file and back, moving many records per
 * call. Saving and loading are each split into a step that obtains a handle and a step that works
 * through that handle and closes it. The helpers inside report success or a code, and the outer
 * functions see to it that the code they return is also the last DOS error.
 */
#include "records/address_records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/dos_services.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"

using cards::CARD_RECORD_SIZE;
using cards::CardList;

namespace records {

namespace {

// Records go to and come from the file in blocks of this many.
constexpr std::size_t RECORDS_PER_BLOCK = 1024;
// A whole number of records: with 345-byte records a block is 1024 * 345 = 353280 bytes, so a
// completely filled block never splits a record.
constexpr std::size_t BLOCK_BYTES = RECORDS_PER_BLOCK * CARD_RECORD_SIZE;

// Makes the code the last DOS error and returns it.
int failWith(int code) {
    machine::setDosLastError(code);
    return code;
}

int lastError() {
    return machine::dosLastError();
}

// A write that reports success but took fewer bytes than the block also counts as failed.
bool writeBlock(int handle, const std::string& block) {
    std::size_t written = 0;
    return machine::writeFile(handle, block, written) && written == block.size();
}

// The cards written from where they are, many in one call, where their
// bytes are their records; false at the first failed write.
bool writeCardsInPlace(int handle, const CardList& cards) {
    // The pieces are views into the cards themselves, so the list must not change until the write
    // that uses them is done.
    std::vector<std::string_view> pieces;
    pieces.reserve(RECORDS_PER_BLOCK);
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        pieces.push_back(cards::bytesOfCard(node->card));
        // Writes a full batch, or the remainder at the last card: 2500 cards go out as 1024, 1024
        // and 452. An empty list never enters the loop and writes nothing.
        if (pieces.size() == RECORDS_PER_BLOCK || node->next == nullptr) {
            std::size_t written = 0;
            if (!machine::writeFileGathered(handle, pieces.data(), pieces.size(), written)) {
                return false;
            }
            pieces.clear();
        }
    }
    return true;
}

// Every card from first along next; false at the first failed write.
bool writeAllRecords(int handle, const CardList& cards) {
    if constexpr (cards::CARD_BYTES_ARE_RECORD) {
        return writeCardsInPlace(handle, cards);
    }
    std::string block;
    block.reserve(BLOCK_BYTES);
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        const auto record = cards::cardToRecord(node->card);
        block.append(reinterpret_cast<const char*>(record.data()), record.size());
        if (block.size() >= BLOCK_BYTES || node->next == nullptr) {
            if (!writeBlock(handle, block)) {
                return false;
            }
            block.clear();
        }
    }
    return true;
}

// Appends the whole records of one block read; false when one cannot be stored.
bool appendRecords(const std::vector<char>& block, std::size_t bytes, CardList& cards) {
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    // Stops before a partial record: of 700 bytes the records at 0 and 345 are stored and the last
    // 10 bytes are left to the caller's check.
    for (std::size_t offset = 0; offset + CARD_RECORD_SIZE <= bytes; offset += CARD_RECORD_SIZE) {
        std::copy_n(block.data() + offset, CARD_RECORD_SIZE, record.begin());
        if (!cards::appendCard(cards, cards::cardFromRecord(record))) {
            return false;
        }
    }
    return true;
}

// Reads while the position is below the file's size, block by block.
int readAllRecords(int handle, CardList& cards) {
    const std::int64_t size = machine::fileSize(handle);
    if (size < 0) {
        return machine::DOS_INVALID_FORMAT;
    }
    std::vector<char> block(BLOCK_BYTES);
    // An empty file skips the loop and counts as a successful load of no cards.
    for (std::int64_t position = 0; position < size;) {
        std::size_t got = 0;
        // Zero bytes below the file's size must be an error, since the position would no longer
        // advance and the loop would not end.
        if (!machine::readFile(handle, block.data(), block.size(), got) || got == 0) {
            return machine::DOS_INVALID_FORMAT;
        }
        if (!appendRecords(block, got, cards)) {
            return machine::DOS_NOT_ENOUGH_MEMORY;
        }
        position += static_cast<std::int64_t>(got);
        // Tested after the append, so the whole records before the break stay in the list. A file
        // of 1000 bytes gives two cards and then the format error for the 310 bytes left.
        if (got % CARD_RECORD_SIZE != 0) {
            return machine::DOS_INVALID_FORMAT;
        }
    }
    return 0;
}

} // namespace

int createAddressFile(std::string_view path, int& handle) {
    handle = machine::createFileReplacing(path);
    return handle == machine::NO_FILE ? lastError() : 0;
}

int writeCardRecords(int handle, const CardList& cards) {
    const bool written = writeAllRecords(handle, cards);
    // Fetched before the file is closed, because closing may set a last error of its own; failWith
    // puts this one back afterwards.
    const int writeError = written ? 0 : lastError();
    const bool closed = machine::closeFile(handle);
    if (!written) {
        return failWith(writeError);
    }
    return closed ? 0 : lastError();
}

int writeAddressRecords(std::string_view path, const CardList& cards) {
    int handle = machine::NO_FILE;
    if (const int error = createAddressFile(path, handle); error != 0) {
        return error;
    }
    return writeCardRecords(handle, cards);
}

int openAddressFile(std::string_view path, int& handle) {
    handle = machine::openFileForReadWrite(path);
    return handle == machine::NO_FILE ? lastError() : 0;
}

int readCardRecords(int handle, CardList& cards) {
    const int error = readAllRecords(handle, cards);
    // Closes after success and failure alike. The read error is made the last DOS error after this
    // call, so closing cannot hide it.
    machine::closeFile(handle);
    return error != 0 ? failWith(error) : 0;
}

int readAddressRecords(std::string_view path, CardList& cards) {
    int handle = machine::NO_FILE;
    if (const int error = openAddressFile(path, handle); error != 0) {
        return error;
    }
    // Emptied once the file is open, which is why a failed open leaves the old cards in place.
    cards::clearCards(cards);
    const int error = readCardRecords(handle, cards);
    if (error != 0) {
        // readCardRecords keeps what it had read before the failure; here a partial list is thrown
        // away.
        cards::clearCards(cards);
    }
    return error;
}

// Only the memory error goes to DosErrorText, which gets no code and tells the last DOS error, so
// ask before another DOS call can change it. The byte 9A is the Ü of the DOS code page.
std::string recordReadErrorText(int error) {
    return error == machine::DOS_NOT_ENOUGH_MEMORY ? common::DosErrorText()
                                                   : "FEHLER: UNG\x9A"
                                                     "LTIGES DATEIFORMAT";
}

} // namespace records
