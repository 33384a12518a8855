// Editing a field of the shown card in place on the card form, and searching
// the cards for a text.
#include "editing/card_editing.h"

#include "cards/card_list.h"
#include "editing/line_editor.h"
#include "editing/status_line.h"
#include "shell/command_reader.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"

namespace {

// One editable field of the card form: its value box and editor settings.
struct EditableField {
    int x1, y1, x2, y2;
    int maxLength;
    FieldType kind;
    // The field's text in a card, and storing a text into it (cut to capacity).
    std::string_view (*read)(const PersonCard&);
    void (*write)(PersonCard&, std::string_view);
};

#define CARD_FIELD(member)                                                                         \
    [](const PersonCard& card) { return card.member.text(); },                                     \
        [](PersonCard& card, std::string_view value) { card.member.set(value); }

const EditableField EDITABLE_FIELDS[] = {
    {100, 55, 240, 70, 15, FIELD_ANY, CARD_FIELD(salutation)},
    {100, 75, 240, 90, 15, FIELD_ANY, CARD_FIELD(firstName)},
    {100, 95, 240, 110, 15, FIELD_ANY, CARD_FIELD(name)},
    {100, 115, 130, 130, 1, FIELD_NODIGITS, CARD_FIELD(sex)},
    {350, 50, 490, 65, 15, FIELD_ANY, CARD_FIELD(birthName)},
    {390, 70, 490, 85, 10, FIELD_DATE, CARD_FIELD(bornOn)},
    {310, 90, 490, 105, 20, FIELD_ANY, CARD_FIELD(bornIn)},
    {390, 110, 490, 125, 10, FIELD_DATE, CARD_FIELD(diedOn)},
    {310, 130, 490, 145, 20, FIELD_ANY, CARD_FIELD(diedIn)},
    {100, 160, 240, 175, 15, FIELD_ANY, CARD_FIELD(country)},
    {285, 160, 340, 175, 5, FIELD_DIGITS, CARD_FIELD(postcode)},
    {100, 180, 340, 195, 27, FIELD_ANY, CARD_FIELD(town)},
    {100, 200, 340, 215, 27, FIELD_ANY, CARD_FIELD(street)},
    {100, 220, 280, 235, 20, FIELD_ANY, CARD_FIELD(phone)},
    {100, 240, 280, 255, 20, FIELD_ANY, CARD_FIELD(fax)},
    {100, 270, 280, 285, 20, FIELD_ANY, CARD_FIELD(profession)},
    {350, 270, 490, 285, 15, FIELD_ANY, CARD_FIELD(title)},
    {100, 290, 490, 305, 45, FIELD_ANY, CARD_FIELD(remark)},
};

#undef CARD_FIELD

constexpr int NAME_ROW = 2;
constexpr int SEX_ROW = 3;

// Blanks the box and reads a new value at its corner + (5, 5).
Text editInBox(const EditableField& field, std::string_view startText) {
    drawBox(BOX_SUNKEN, 9, 0, field.x1, field.y1, field.x2, field.y2, "");
    movePen(field.x1 + 5, field.y1 + 5);
    return editLine(field.maxLength, field.kind, startText);
}

// Edits one field of the working copy; true when an input ended with Enter
// and was stored. The name is asked again while empty, the sex until M or W.
bool editField(int row, PersonCard& working) {
    const EditableField& field = EDITABLE_FIELDS[row];
    const Text oldValue(field.read(working));
    bool changed = false;
    Text startText = row == SEX_ROW ? Text() : oldValue;
    for (;;) {
        const Text result = editInBox(field, startText);
        if (result == CANCEL_MARK) {
            // Esc after an emptied name keeps the old name.
            field.write(working, oldValue);
            return changed;
        }
        if (row == SEX_ROW && result != "M" && result != "W") {
            continue;
        }
        field.write(working, result);
        changed = true;
        if (row == NAME_ROW && result.empty()) {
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
        if (code == MOUSE_LEFT_CLICK && pointerIn(230, 380, 345, 420)) {
            return true;
        }
        if ((code == MOUSE_LEFT_CLICK && pointerIn(355, 380, 470, 420)) || code == KEY_ESCAPE) {
            return false;
        }
    }
}

void drawSearchDialog() {
    drawBox(BOX_RAISED, 0, 8, 200, 340, 500, 430, "");
    drawBox(BOX_SUNKEN, 9, 0, 230, 350, 470, 365, "SUCHE:                ");
    drawBox(BOX_RAISED, 0, 8, 230, 380, 345, 420, "WEITER");
    drawBox(BOX_RAISED, 0, 8, 355, 380, 470, 420, "FERTIG");
}

void showMatches(std::string_view searched) {
    limitPointer(200, 340, 500, 430);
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
    for (int row = 0; row < static_cast<int>(std::size(EDITABLE_FIELDS)); ++row) {
        const EditableField& field = EDITABLE_FIELDS[row];
        if (pointerIn(field.x1, field.y1, field.x2, field.y2)) {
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
    saveUnder(200, 340, 500, 430);
    drawSearchDialog();
    movePen(320, 354);
    const Text searched = editLine(15, FIELD_ANY, "");
    if (!searched.empty() && searched != CANCEL_MARK) {
        showMatches(searched);
    }
    restoreUnder(200, 340, 500, 430);
    limitPointer(1, 1, 639, 479);
    showPointer();
}
