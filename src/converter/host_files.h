#pragma once
// The converter's files by the host paths of its command line ("-" for the
// standard input or output), through the machine's file services: whole
// inputs read into memory, whole outputs written at once by atomic
// replacement (an error leaves the old file untouched), and address files
// read and written by the program's own record code. A failure gives false
// and the reason as the program tells it (DosErrorText, in UTF-8).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_list.h"
#include "machine/dos_files.h"

namespace converter {

// The path that stands for the standard input or output.
inline constexpr std::string_view STANDARD_STREAM = "-";

// An input file's bytes: mapped into memory where the file allows it (a
// plain file, or the standard input once it is one), else read into copy.
struct InputBytes {
    std::string_view bytes;
    std::string copy;
    bool mapped = false;

    InputBytes() = default;
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes();
};

bool readWholeFile(std::string_view hostPath, InputBytes& input, std::string& reason);
bool writeWholeFile(std::string_view hostPath, std::string_view bytes, std::string& reason);
// The same for output made in pieces: the file holds them one after the other.
bool writeWholeFile(std::string_view hostPath, const std::vector<std::string>& pieces,
                    std::string& reason);

// Reads the address file's cards into the empty list, as the program's loader
// reads them (a file that ends inside a record is refused). missing tells
// whether it failed because the file does not exist.
bool loadAddressFile(std::string_view hostPath, CardList& cards, std::string& reason,
                     bool& missing);
// Cards made from an address file's records side by side into one block of
// memory, for a reader that only looks at them (the export).
struct LoadedCards {
    std::unique_ptr<std::byte[]> storage;
    // In the file's order, each in storage.
    std::vector<const PersonCard*> cards;
};

// The records read at once and turned into cards in parts side by side. The
// same refusals and reasons as loadAddressFile.
bool loadAddressRecords(std::string_view hostPath, LoadedCards& loaded, std::string& reason);
// Writes the cards by atomic replacement; `how` says whether the new file is
// forced onto the disk before it takes the old one's place.
bool saveAddressFile(std::string_view hostPath, const CardList& cards, machine::HostReplacement how,
                     std::string& reason);

} // namespace converter
