#pragma once
// Writes an icon file for the shell tests: records for the program's icon
// names, each filled with one colour.
#include <array>
#include <fstream>
#include <string>
#include <string_view>

#include "toolkit/icons.h"

inline constexpr std::array<std::string_view, 23> PROGRAM_ICON_NAMES = {
    "UP",     "DOWN", "OK",   "LLEFT",  "LEFT",  "RIGHT",   "RRIGHT", "START",
    "STOP",   "NEU",  "KLO",  "BOX",    "PHONE", "DRUCKER", "SEARCH", "KALENDER",
    "FILTER", "LOAD", "LIST", "SWITCH", "SAVE",  "INFO",    "END"};

// The icon file in hostDirectory; byteChange makes it longer or shorter than
// its whole records.
inline void writeIconFile(const std::string& hostDirectory, int byteChange = 0) {
    std::string bytes;
    int colour = 1;
    for (const std::string_view name : PROGRAM_ICON_NAMES) {
        std::string record(toolkit::ICON_RECORD_SIZE, '\0');
        record[0] = static_cast<char>(name.size());
        record.replace(1, name.size(), name);
        const char pixels = static_cast<char>((colour << 4) | colour);
        std::fill(record.begin() + 9, record.end(), pixels);
        colour = colour % 15 + 1;
        bytes += record;
    }
    if (byteChange < 0) {
        bytes.erase(bytes.size() - static_cast<std::size_t>(-byteChange));
    } else {
        bytes.append(static_cast<std::size_t>(byteChange), '\x11');
    }
    std::ofstream(hostDirectory + "/" + std::string(toolkit::ICON_FILE_NAME), std::ios::binary)
        << bytes;
}
