// The icon file: 30 x 30 pixel, 16-colour icons found by name.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace toolkit {

constexpr int ICON_RECORD_SIZE = 459;
constexpr int ICON_SIZE = 30;
constexpr std::string_view ICON_FILE_NAME = "SIPPKART.ICN";

using IconRecord = std::array<std::uint8_t, ICON_RECORD_SIZE>;

// Reads the whole file (a DOS path) into the icon list; false when it cannot
// be opened or its last record is short.
bool loadIcons(std::string_view fileName);
int iconCount();
// The frame's top left at (x, y); the picture covers x+1..x+30, y+1..y+30.
void drawIcon(std::string_view name, int x, int y);
// The colour of column c, row r (1..30) of a record.
int iconPixel(const IconRecord& record, int column, int row);

} // namespace toolkit
