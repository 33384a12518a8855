// Editing a field of the shown card in place on the card form, and searching
// the cards for a text.
#include "editing/card_editing.h"

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "editing/line_editor.h"
#include "editing/status_line.h"
#include "shell/command_reader.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"

namespace {

// Blanks the box and reads a new value at its corner + (5, 5).
Text editInBox(const CardField& field, std::string_view startText) {
    const FormField& box = valueBoxOf(field);
    drawBox(BOX_SUNKEN, 9, 0, {box.valueX1, box.valueY1, box.valueX2, box.valueY2}, "");
    movePen(box.valueX1 + EDITOR_INSET, box.valueY1 + EDITOR_INSET);
    return editLine(field.maxLength, field.kind, startText);
}

// Edits one field of the working copy; true when an input ended with Enter
// and was stored. The name is asked again while empty, the sex until M or W.
bool editField(std::size_t row, PersonCard& working) {
    const CardField& field = CARD_FIELDS[row];
    // Esc, also after an emptied name, keeps the field's old bytes as they were.
    const PersonCard before = working;
    bool changed = false;
    Text startText = row == SEX_FIELD ? Text() : Text(field.read(working));
    for (;;) {
        const Text result = editInBox(field, startText);
        if (result == CANCEL_MARK) {
            working = before;
            return changed;
        }
        if (row == SEX_FIELD && result != "M" && result != "W") {
            continue;
        }
        field.store(working, result);
        changed = true;
        if (row == NAME_FIELD && result.empty()) {
            startText.clear();
            continue;
        }
        return changed;
    }
}

// Searched fields, in this order.
bool cardMatches(const PersonCard& card, std::string_view searched) {
    const std::string_view fields[] = {
        card.name.text(),   card.birthName.text(), card.firstName.text(), card.remark.text(),
        card.bornIn.text(), card.town.text(),      card.street.text()};
    for (const std::string_view field : fields) {
        if (field.find(searched) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Waits for WEITER (true), FERTIG or Esc (false).
bool searchGoesOn() {
    for (;;) {
        const CommandCode code = readCommand();
        if (code == MOUSE_LEFT_CLICK && pointerIn({230, 380, 345, 420})) {
            return true;
        }
        if ((code == MOUSE_LEFT_CLICK && pointerIn({355, 380, 470, 420})) || code == KEY_ESCAPE) {
            return false;
        }
    }
}

void drawSearchDialog() {
    drawBox(BOX_RAISED, 0, 8, {200, 340, 500, 430}, "");
    drawBox(BOX_SUNKEN, 9, 0, {230, 350, 470, 365}, "SUCHE:                ");
    drawBox(BOX_RAISED, 0, 8, {230, 380, 345, 420}, "WEITER");
    drawBox(BOX_RAISED, 0, 8, {355, 380, 470, 420}, "FERTIG");
}

void showMatches(std::string_view searched) {
    limitPointer({200, 340, 500, 430});
    showPointer();
    for (CardNode* node = cardList.first; node != nullptr; node = node->next) {
        if (!cardMatches(node->card, searched)) {
            continue;
        }
        cardList.current = node;
        showCard(true);
        if (!searchGoesOn()) {
            break;
        }
    }
    hidePointer();
}

} // namespace

void editCardField() {
    if (cardList.current == nullptr) {
        return;
    }
    hidePointer();
    PersonCard working = cardList.current->card;
    bool changed = false;
    for (std::size_t row = 0; row < CARD_FIELDS.size(); ++row) {
        const FormField& box = valueBoxOf(CARD_FIELDS[row]);
        if (pointerIn({box.valueX1, box.valueY1, box.valueX2, box.valueY2})) {
            changed = editField(row, working) || changed;
        }
    }
    if (changed && askYesNo("DATEN SPEICHERN")) {
        cardList.current->card = working;
        cardList.cardsSaved = false;
    }
    showStatus("");
    showCard(false);
    showPointer();
}

void searchCards() {
    hidePointer();
    if (cardList.first == nullptr || cardList.count < 2) {
        showStatus("FEHLER: KEINE ODER ZUWENIG DATEN..");
        showPointer();
        return;
    }
    saveUnder({200, 340, 500, 430});
    drawSearchDialog();
    movePen(320, 354);
    const Text searched = editLine(15, FIELD_ANY, "");
    if (!searched.empty() && searched != CANCEL_MARK) {
        showMatches(searched);
    }
    restoreUnder({200, 340, 500, 430});
    limitPointer({1, 1, 639, 479});
    showPointer();
}
