/*
 * Runs a modal text field: editLine takes its place from the graphics pen, loops over keys until
 * Enter or Esc, and repeats the whole entry until accept agrees. One Editor object carries the
 * state of a call through the helpers; handleKey changes the text and column, and the loop then
 * redraws the indicator and the field. The indicator covers the date panel meanwhile, so editLine
 * ends by drawing that panel again. Esc travels as CANCEL_MARK inside the text itself.
 */
#include "widgets/line_editor.h"

#include <algorithm>

#include "cards/dates.h"
#include "common/typed_characters.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "toolkit/drawing.h"
#include "widgets/status_line.h"

using common::CANCEL_MARK;
using common::classifyText;
using common::FieldType;
using common::Text;
using common::TextClass;

namespace widgets {

namespace {

constexpr std::uint8_t CTRL_G_CHARACTER = 7;
constexpr std::uint8_t BACKSPACE_CHARACTER = 8;
constexpr std::uint8_t CTRL_K_CHARACTER = 11;
constexpr std::uint8_t CTRL_L_CHARACTER = 12;
constexpr std::uint8_t ENTER_CHARACTER = 13;
constexpr std::uint8_t CTRL_U_CHARACTER = 21;
constexpr std::uint8_t ESCAPE_CHARACTER = 27;

constexpr int CELL_WIDTH = 8;
constexpr int TEXT_COLOUR = 7;
constexpr int ERASE_COLOUR = 0;
constexpr std::size_t REMAINING_WIDTH = 3;

// One call's state: the field at (x0, y0), the working text and the cursor.
struct Editor {
    int x0 = 0;
    int y0 = 0;
    int maxLength = 0;
    FieldType kind = FieldType::any;
    Text text;
    // Counted from 0; a column equal to the text's length is the place where typing appends.
    int column = 0;
    bool insert = false;
    bool ended = false;
};

int length(const Editor& editor) {
    return static_cast<int>(editor.text.size());
}

// Typing stops at the field's length and at the longest text.
int capacity(const Editor& editor) {
    return std::min(editor.maxLength, static_cast<int>(common::TEXT_LIMIT));
}

Text rightAligned(int number, std::size_t width) {
    Text digits = std::to_string(number);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), ' ');
    }
    return digits;
}

void showIndicator(const Editor& editor) {
    showEditIndicator(rightAligned(editor.maxLength - length(editor), REMAINING_WIDTH),
                      editor.insert);
}

// The cursor: a line under the cell of the column.
void drawCursor(const Editor& editor, int column, int colour) {
    // With x0 = 100, column 5 gives a line from x = 140 to 148, 8 pixels below y0.
    const int x = editor.x0 + CELL_WIDTH * column;
    toolkit::setDrawingColour(colour);
    toolkit::drawLine(x, editor.y0 + CELL_WIDTH, x + CELL_WIDTH, editor.y0 + CELL_WIDTH);
    toolkit::setDrawingColour(TEXT_COLOUR);
}

// Blanks the field and writes the working text unless it is the cancel mark.
void showField(const Editor& editor) {
    toolkit::movePen(editor.x0, editor.y0);
    clearCells(editor.maxLength);
    if (editor.text != CANCEL_MARK) {
        toolkit::writeText(editor.x0, editor.y0, editor.text);
    }
}

// The insert mode is left as it is, so it survives a refused Enter, while text and column start
// afresh.
void startEditing(Editor& editor, std::string_view initialText) {
    editor.text = Text(initialText.substr(0, common::TEXT_LIMIT));
    editor.column = 0;
    editor.ended = false;
    showField(editor);
}

void moveCursorRight(Editor& editor) {
    // The last cell is the limit: with maxLength 5 the cursor stays at column 4 after the fifth
    // character.
    if (editor.column + 1 < editor.maxLength) {
        ++editor.column;
    }
}

// Below capacity a character is appended, inserted or written over the one at the cursor. In a
// full text only overwriting still works, since it leaves the length alone; insert mode then
// ignores the key.
void placeCharacter(Editor& editor, unsigned char placed) {
    const char character = static_cast<char>(placed);
    const bool onCharacter = editor.column < length(editor);
    if (length(editor) < capacity(editor)) {
        if (!onCharacter) {
            editor.text.push_back(character);
        } else if (editor.insert) {
            editor.text.insert(editor.text.begin() + editor.column, character);
        } else {
            editor.text[editor.column] = character;
        }
        moveCursorRight(editor);
    } else if (length(editor) == capacity(editor) && !editor.insert && onCharacter) {
        editor.text[editor.column] = character;
        moveCursorRight(editor);
    }
}

void handleExtendedKey(Editor& editor, std::uint8_t scanCode) {
    switch (scanCode) {
    case machine::SCAN_HOME:
        editor.column = 0;
        break;
    case machine::SCAN_END:
        // End stops on the last character, column 4 of a text of five, and on 0 for an empty text.
        editor.column = std::max(length(editor) - 1, 0);
        break;
    case machine::SCAN_LEFT:
        if (editor.column > 0) {
            --editor.column;
        }
        break;
    case machine::SCAN_RIGHT:
        // Right goes one further than End, to the append position behind the text.
        if (editor.column < length(editor)) {
            ++editor.column;
        }
        break;
    case machine::SCAN_INSERT:
        editor.insert = !editor.insert;
        showIndicator(editor);
        break;
    case machine::SCAN_DELETE:
        if (editor.column < length(editor)) {
            editor.text.erase(editor.column, 1);
        }
        break;
    default:
        break;
    }
}

void deleteLeftOfCursor(Editor& editor) {
    if (editor.column > 0 && editor.column <= length(editor)) {
        editor.text.erase(editor.column - 1, 1);
    }
    editor.column = length(editor);
}

void handleKey(Editor& editor, std::uint8_t key) {
    switch (key) {
    case ENTER_CHARACTER:
        editor.ended = true;
        break;
    case ESCAPE_CHARACTER:
        editor.text = CANCEL_MARK;
        editor.ended = true;
        break;
    case BACKSPACE_CHARACTER:
        deleteLeftOfCursor(editor);
        break;
    case CTRL_G_CHARACTER:
        editor.text = common::toUpperText(editor.text);
        break;
    case CTRL_K_CHARACTER:
        editor.text = common::toLowerText(editor.text);
        break;
    case CTRL_U_CHARACTER:
        editor.text = common::reverseText(editor.text);
        break;
    case CTRL_L_CHARACTER:
        editor.text.clear();
        editor.column = 0;
        break;
    // An extended key arrives as two reads, a 0 and then its scan code, so the second must be
    // taken here or it would pass for a typed character.
    case 0:
        handleExtendedKey(editor, machine::readKey());
        break;
    default:
        if (const unsigned char placed = common::typedCharacterOf(editor.kind, key); placed != 0) {
            placeCharacter(editor, placed);
        }
        break;
    }
}

// Reads and handles keys until Enter or Esc, redrawing after each one.
void editUntilEnd(Editor& editor) {
    while (!editor.ended) {
        // The key may move the column, so the old one is kept to erase the line where it was
        // drawn.
        const int cursorColumn = editor.column;
        drawCursor(editor, cursorColumn, TEXT_COLOUR);
        machine::setWaitSite("editLine");
        handleKey(editor, machine::readKey());
        showIndicator(editor);
        drawCursor(editor, cursorColumn, ERASE_COLOUR);
        showField(editor);
    }
}

// The acceptance test on Enter; a date field's text becomes its normal form.
// A normal form longer than the field (a year of five digits) is refused: the
// field would keep it cut, another date than the one typed.
bool accept(Editor& editor) {
    if (editor.kind == FieldType::date && !editor.text.empty() && editor.text != CANCEL_MARK) {
        editor.text = cards::normalizeDate(editor.text);
        if (static_cast<int>(editor.text.size()) > editor.maxLength) {
            return false;
        }
    }
    return textAccepted(editor.kind, editor.text);
}

} // namespace

Text editLine(int maxLength, FieldType kind, std::string_view initialText) {
    flushKeyboard();
    Editor editor;
    editor.x0 = toolkit::penX();
    editor.y0 = toolkit::penY();
    editor.maxLength = maxLength;
    editor.kind = kind;
    // Needed by the first indicator, which counts from the text's length: maxLength 10 with three
    // characters shows 7 left.
    editor.text = Text(initialText.substr(0, common::TEXT_LIMIT));
    toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, DATE_PANEL, "");
    showIndicator(editor);
    toolkit::setDrawingColour(TEXT_COLOUR);
    do {
        // Each refusal comes back here and replaces the typed text with the initial one.
        startEditing(editor, initialText);
        editUntilEnd(editor);
    } while (!accept(editor));
    drawCursor(editor, editor.column, ERASE_COLOUR);
    showField(editor);
    showDatePanel();
    return editor.text;
}

void clearCells(int n) {
    // The pen is read before the fill and set again after it, also when a negative n fills
    // nothing. Three cells from x = 100 have their right edge at 124.
    const int x = toolkit::penX();
    const int y = toolkit::penY();
    if (n >= 0) {
        toolkit::fillRectangle(x, y, x + CELL_WIDTH * n, y + CELL_WIDTH);
    }
    toolkit::movePen(x, y);
}

// A date counts as accepted when it can be normalised. The empty text and the cancel mark are kept
// out of that test and go to textFitsKind like the text of other kinds.
bool textAccepted(FieldType kind, std::string_view text) {
    if (kind == FieldType::date && !text.empty() && text != common::CANCEL_MARK) {
        return cards::normalizeDate(text) != cards::NO_DATE;
    }
    return textFitsKind(kind, text);
}

} // namespace widgets
