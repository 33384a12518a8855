// The converter's files by the host paths of its command line ("-" for the
// standard input or output): inputs read whole into memory, outputs written
// whole by the machine's atomic replacement (an error leaves the old file
// untouched), and address files as the program's records. A path that names
// no plain file (a device such as /dev/null, a named pipe, a shell's
// /dev/fd/63) is a stream: read to its end, or written straight through, as
// no replacement is possible there; one that names a descriptor the process
// has open (/dev/stdout, /dev/fd/3) is that descriptor as it stands. A
// failure gives false and the reason as the program tells it (DosErrorText,
// in UTF-8).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cards/card_list.h"

namespace converter {

// The path that stands for the standard input or output.
inline constexpr std::string_view STANDARD_STREAM = "-";

// Whether a replaced file is forced onto the disk before it takes the old
// one's place: for cards that may exist nowhere else.
enum class Durability { RENAMED, FORCED };

// Which standard stream "-" stands for.
enum class StreamSide { INPUT, OUTPUT };

// A plain file by its device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The plain file the path names, links followed ("-" the standard input or
// output, as side tells); nothing for a path that names nothing yet, or no
// plain file (a device, a pipe, a directory), which no conversion can lose.
std::optional<FileIdentity> plainFileOf(std::string_view hostPath, StreamSide side);

// Reads the file to its end (the standard input from where it stands).
bool readWholeFile(std::string_view hostPath, std::string& bytes, std::string& reason);
// Writes the bytes as the whole file (renamed into place, not forced), or to
// the standard output.
bool writeWholeFile(std::string_view hostPath, std::string_view bytes, std::string& reason);

// Appends the address file's cards to the list, as the program's loader reads
// them: the records up to the size the file has when opened, a file that ends
// inside a record refused. missing tells whether it failed because the file
// does not exist.
bool loadCardsFromHostFile(std::string_view hostPath, cards::CardList& cards, std::string& reason,
                           bool& missing);
// Writes the cards' records as the whole file.
bool saveCardsToHostFile(std::string_view hostPath, const cards::CardList& cards,
                         Durability durability, std::string& reason);

} // namespace converter
