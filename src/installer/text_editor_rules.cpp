/*
 * Applies one key at a time to a TextEditor without drawing or reading anything.
 * applyTextEditorKey decides by the character and passes character 0 on to applyExtendedKey with
 * the scan code; ordinary characters go through common::typedCharacterOf for the field's kind.
 * startTextEditor has to run first, and the cursor moves clamp column to 0..length, which the
 * string indexing relies on.
 */
#include "installer/text_editor_rules.h"

#include <algorithm>

#include "common/typed_characters.h"
#include "machine/keyboard_buffer.h"

using common::FieldType;
using common::TextClass;

namespace installer {

namespace {

constexpr std::uint8_t CTRL_G_CHARACTER = 7;
constexpr std::uint8_t BACKSPACE_CHARACTER = 8;
constexpr std::uint8_t CTRL_L_CHARACTER = 12;
constexpr std::uint8_t ENTER_CHARACTER = 13;
constexpr std::uint8_t ESCAPE_CHARACTER = 27;

int length(const TextEditor& editor) {
    return static_cast<int>(editor.text.size());
}

// Typing stops at the field's length and at the longest text.
int capacity(const TextEditor& editor) {
    return std::min(editor.maxLength, static_cast<int>(common::TEXT_LIMIT));
}

// In ABC with the cursor on column 1, X gives AXC when overwriting and AXBC when inserting, with
// column 2 afterwards. The length test comes first, so a full field refuses overwriting too.
void placeCharacter(TextEditor& editor, unsigned char placed) {
    if (length(editor) >= capacity(editor)) {
        return;
    }
    const char character = static_cast<char>(placed);
    if (editor.column >= length(editor)) {
        editor.text.push_back(character);
    } else if (editor.insert) {
        editor.text.insert(editor.text.begin() + editor.column, character);
    } else {
        editor.text[editor.column] = character;
    }
    ++editor.column;
}

void applyExtendedKey(TextEditor& editor, std::uint8_t scanCode) {
    switch (scanCode) {
    case machine::SCAN_HOME:
        editor.column = 0;
        break;
    case machine::SCAN_END:
        editor.column = length(editor);
        break;
    case machine::SCAN_LEFT:
        editor.column = std::max(editor.column - 1, 0);
        break;
    case machine::SCAN_RIGHT:
        editor.column = std::min(editor.column + 1, length(editor));
        break;
    case machine::SCAN_INSERT:
        editor.insert = !editor.insert;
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

// The cursor goes to the end of the text, wherever it stood: ABCD with column 2 becomes ACD with
// column 3. At column 0 nothing is erased, but the cursor still moves.
void deleteLeftOfCursor(TextEditor& editor) {
    if (editor.column > 0 && editor.column <= length(editor)) {
        editor.text.erase(editor.column - 1, 1);
    }
    editor.column = length(editor);
}

} // namespace

// Leaves maxLength and kind to the caller, which has to set them before typing starts.
void startTextEditor(TextEditor& editor, const common::Text& text) {
    editor.text = text.substr(0, common::TEXT_LIMIT);
    editor.insert = false;
    editor.column = length(editor);
    editor.ended = false;
    editor.blanked = false;
}

void applyTextEditorKey(TextEditor& editor, std::uint8_t character, std::uint8_t scanCode) {
    // The flag describes the latest key only; left set, it would blank the field at each later
    // key.
    editor.blanked = false;
    switch (character) {
    case ENTER_CHARACTER:
        editor.ended = true;
        break;
    case ESCAPE_CHARACTER:
        editor.text = common::CANCEL_MARK;
        editor.ended = true;
        break;
    case BACKSPACE_CHARACTER:
        deleteLeftOfCursor(editor);
        break;
    case CTRL_G_CHARACTER:
        editor.text = common::toUpperText(editor.text);
        break;
    case CTRL_L_CHARACTER:
        editor.text.clear();
        editor.column = 0;
        editor.blanked = true;
        break;
    case 0:
        applyExtendedKey(editor, scanCode);
        break;
    default:
        // A result of 0 means that the character is not taken, and it is dropped.
        if (const unsigned char placed = common::typedCharacterOf(editor.kind, character);
            placed != 0) {
            placeCharacter(editor, placed);
        }
        break;
    }
}

bool textEditorAccepts(FieldType kind, const common::Text& text) {
    return common::textFitsKind(kind, text);
}

} // namespace installer
