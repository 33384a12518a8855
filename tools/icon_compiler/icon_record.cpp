#include "icon_record.h"

namespace icon_compiler {

namespace {

// A name the program can draw by: 1..8 printable ASCII characters (the
// program's names are plain capitals, the same bytes in code page 437).
bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > ICON_NAME_LENGTH) {
        return false;
    }
    for (const char character : name) {
        if (character <= ' ' || character > '~') {
            return false;
        }
    }
    return true;
}

} // namespace

bool encodeIconRecord(std::string_view name, const IconPixels& pixels, IconRecord& record,
                      std::string& error) {
    if (!isValidName(name)) {
        error = "icon name \"" + std::string(name) + "\" is not 1 to 8 printable ASCII characters";
        return false;
    }
    record.fill(0);
    record[0] = static_cast<std::uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        record[1 + i] = static_cast<std::uint8_t>(name[i]);
    }
    for (int row = 1; row <= ICON_SIZE; ++row) {
        for (int column = 1; column <= ICON_SIZE; ++column) {
            const int colour = pixels.colours[row - 1][column - 1] & 0x0F;
            const int nibble = column % 2 == 1 ? colour << 4 : colour;
            record[iconPixelOffset(column, row)] |= static_cast<std::uint8_t>(nibble);
        }
    }
    return true;
}

} // namespace icon_compiler
