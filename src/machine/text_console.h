// The 80 x 25 colour text screen with the classic console operations: a
// window, a cursor, colours, wrapping at the window's right edge, scrolling
// past its last row, inserting lines and recolouring cells. Cells and
// positions are counted from 1.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace machine {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07; // bits 0-3 foreground, 4-6 background, 7 blink
    bool operator==(const TextCell&) const = default;
};

struct TextConsoleState {
    std::array<TextCell, TEXT_COLUMNS * TEXT_ROWS> cells{};
    // The window, absolute cells, inclusive.
    int left = 1;
    int top = 1;
    int right = TEXT_COLUMNS;
    int bottom = TEXT_ROWS;
    // The cursor, absolute cells.
    int cursorColumn = 1;
    int cursorRow = 1;
    std::uint8_t attribute = 0x07;
    std::uint64_t generation = 0;
    // The hardware cursor shows at the cursor cell (the BIOS's underline).
    bool cursorVisible = true;

    const TextCell& cell(int column, int row) const {
        return cells[(row - 1) * TEXT_COLUMNS + (column - 1)];
    }
};

TextConsoleState& textConsole();
void resetTextConsole();

// Ignored when the rectangle is not inside the screen or is empty.
void setTextWindow(int left, int top, int right, int bottom);
void clearTextWindow();
void setTextColour(int colour);     // 0..15, keeps background and blink
void setTextBackground(int colour); // 0..7
void setTextBlink(bool blink);
// Window-relative; a position outside the window is ignored.
void goToText(int column, int row);
int textColumn();
int textRow();
void writeTextCharacter(std::uint8_t character);
void writeConsoleText(std::string_view text);
void endTextLine();
void insertTextLine();
// Shows or hides the hardware cursor.
void setTextCursorVisible(bool visible);
// Sets the attribute of screen cells (absolute) from column to column + count - 1.
void recolourTextCells(int column, int row, int count, std::uint8_t attribute);

} // namespace machine
