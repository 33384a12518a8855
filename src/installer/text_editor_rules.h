// The rules of the text-mode line editor, apart from drawing and reading keys:
// the working text, its cursor column and the insert flag, and what each key
// does to them. The editor starts with the cursor behind the text, drops every
// character typed into a full field, and knows no lower-casing or reversing.
#pragma once
#include <cstdint>

#include "common/text_operations.h"

namespace installer {

struct TextEditor {
    int maxLength = 0;
    common::FieldType kind = common::FieldType::any;
    common::Text text;
    // 0 on the first character; length when behind the last one.
    int column = 0;
    bool insert = false;
    // Enter or Esc ended the input.
    bool ended = false;
    // The key emptied the field (Ctrl+L): all of it is blanked.
    bool blanked = false;
};

// (Re)starts editing text: overwrite mode, the cursor behind the text.
void startTextEditor(TextEditor& editor, const common::Text& text);

// Handles one key: its character, or 0 and the scan code of a key without one.
void applyTextEditorKey(TextEditor& editor, std::uint8_t character, std::uint8_t scanCode);

// Whether Enter accepts the text: an empty text and the cancel mark always;
// otherwise by the text's class for the mixed, no-digit, digit and decimal
// kinds, every text for FieldType::any, and nothing else for any other kind (a
// date field included: this editor knows no dates).
bool textEditorAccepts(common::FieldType kind, const common::Text& text);

} // namespace installer
