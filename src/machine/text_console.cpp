/*
 * Keeps a character screen in one shared state, where cells, window and cursor use absolute
 * positions. Calls that set the window or move the cursor ignore positions that do not fit, and
 * writing wraps and scrolls within the window alone. goToText, textColumn and textRow translate
 * between absolute and window-relative positions. Clearing, writing, inserting, recolouring and
 * switching the cursor raise generation; goToText, setTextWindow and the colour setters leave it
 * as it is.
 */
#include "machine/text_console.h"

namespace machine {
namespace {

TextConsoleState state;

// Rows lie one after another: column 3 of row 2 is index 1 * 80 + 2 = 82. Nothing is checked here,
// so callers must keep to columns 1 to 80 and rows 1 to 25.
TextCell& cellAt(int column, int row) {
    return state.cells[(row - 1) * TEXT_COLUMNS + (column - 1)];
}

void blankRow(int row) {
    for (int column = state.left; column <= state.right; ++column) {
        cellAt(column, row) = {' ', state.attribute};
    }
}

void copyRow(int from, int to) {
    for (int column = state.left; column <= state.right; ++column) {
        cellAt(column, to) = cellAt(column, from);
    }
}

void scrollWindowUp() {
    // Going from the top down copies each row before it is overwritten.
    for (int row = state.top; row < state.bottom; ++row) {
        copyRow(row + 1, row);
    }
    blankRow(state.bottom);
}

void nextRow() {
    if (state.cursorRow < state.bottom) {
        ++state.cursorRow;
    } else {
        scrollWindowUp();
    }
}

} // namespace

TextConsoleState& textConsole() {
    return state;
}

void resetTextConsole() {
    state = TextConsoleState{};
}

void setTextWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > TEXT_COLUMNS || bottom > TEXT_ROWS || left > right ||
        top > bottom) {
        return;
    }
    state.left = left;
    state.top = top;
    state.right = right;
    state.bottom = bottom;
    state.cursorColumn = left;
    state.cursorRow = top;
}

void clearTextWindow() {
    for (int row = state.top; row <= state.bottom; ++row) {
        blankRow(row);
    }
    state.cursorColumn = state.left;
    state.cursorRow = state.top;
    ++state.generation;
}

void setTextColour(int colour) {
    // Colour 4 turns attribute 0x1E into 0x14.
    state.attribute = static_cast<std::uint8_t>((state.attribute & 0xF0) | (colour & 0x0F));
}

void setTextBackground(int colour) {
    // 0x8F keeps blink and foreground: background 1 turns 0x07 into 0x17. Only the low three bits
    // count, so 9 gives the same as 1.
    state.attribute = static_cast<std::uint8_t>((state.attribute & 0x8F) | ((colour & 7) << 4));
}

void setTextBlink(bool blink) {
    state.attribute = static_cast<std::uint8_t>((state.attribute & 0x7F) | (blink ? 0x80 : 0));
}

void goToText(int column, int row) {
    // In a window whose left edge is 10, column 5 is absolute column 14.
    const int absoluteColumn = state.left + column - 1;
    const int absoluteRow = state.top + row - 1;
    if (column < 1 || row < 1 || absoluteColumn > state.right || absoluteRow > state.bottom) {
        return;
    }
    state.cursorColumn = absoluteColumn;
    state.cursorRow = absoluteRow;
}

int textColumn() {
    return state.cursorColumn - state.left + 1;
}
int textRow() {
    return state.cursorRow - state.top + 1;
}

void writeTextCharacter(std::uint8_t character) {
    switch (character) {
    case '\r':
        state.cursorColumn = state.left;
        break;
    case '\n':
        // A line feed keeps the column; the return to the left edge is the carriage return's part,
        // so endTextLine sends both.
        nextRow();
        break;
    case 7: // the bell writes nothing
        break;
    case 8:
        // Backspace only moves the cursor; the cell keeps its character.
        if (state.cursorColumn > state.left) {
            --state.cursorColumn;
        }
        break;
    default:
        cellAt(state.cursorColumn, state.cursorRow) = {character, state.attribute};
        // Wrapping happens at once, not with the next character, so writing to the window's bottom
        // right cell scrolls the window.
        if (state.cursorColumn < state.right) {
            ++state.cursorColumn;
        } else {
            state.cursorColumn = state.left;
            nextRow();
        }
    }
    ++state.generation;
}

void writeConsoleText(std::string_view text) {
    for (const char character : text) {
        writeTextCharacter(static_cast<std::uint8_t>(character));
    }
}

void endTextLine() {
    writeTextCharacter('\r');
    writeTextCharacter('\n');
}

void insertTextLine() {
    // Going from the bottom up copies each row before it is overwritten. The window's old last row
    // is lost, and the cursor stays where it is.
    for (int row = state.bottom; row > state.cursorRow; --row) {
        copyRow(row - 1, row);
    }
    blankRow(state.cursorRow);
    ++state.generation;
}

void setTextCursorVisible(bool visible) {
    state.cursorVisible = visible;
    ++state.generation;
}

void recolourTextCells(int column, int row, int count, std::uint8_t attribute) {
    if (row < 1 || row > TEXT_ROWS) {
        return;
    }
    // Columns before 1 are skipped but still use up count: column -1 with count 4 recolours
    // columns 1 and 2.
    for (int c = column; c < column + count && c <= TEXT_COLUMNS; ++c) {
        if (c >= 1) {
            cellAt(c, row).attribute = attribute;
        }
    }
    ++state.generation;
}

} // namespace machine
