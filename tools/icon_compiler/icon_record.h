#pragma once
// One record of the icon file: name length byte, 8 name bytes (zero padded),
// then 450 pixel bytes as 15 strips of 30 bytes, one strip per pair of
// columns, each listing the rows from the top; the odd column of a pair is the
// high nibble.
#include "icon_source.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace icon_compiler {

constexpr int ICON_RECORD_SIZE = 459;
constexpr int ICON_NAME_LENGTH = 8;
constexpr int ICON_PIXEL_OFFSET = 1 + ICON_NAME_LENGTH;

using IconRecord = std::array<std::uint8_t, ICON_RECORD_SIZE>;

// Offset within the record of the byte holding column and row (both 1..30).
constexpr int iconPixelOffset(int column, int row) {
    return ICON_PIXEL_OFFSET + ICON_SIZE * ((column - 1) / 2) + (row - 1);
}

// Builds the record for a name of 1..8 printable ASCII characters. Returns
// false with a message for any other name.
bool encodeIconRecord(std::string_view name, const IconPixels& pixels, IconRecord& record,
                      std::string& error);

} // namespace icon_compiler
