// Editing a field of the shown card in place on the card form, and searching
// the cards for a text.
#include "card_editing/card_editing.h"

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "cards/card_queries.h"
#include "machine/ready_report.h"
#include "main_screen/command_reader.h"
#include "main_screen/dialogs.h"
#include "main_screen/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"
#include "widgets/line_editor.h"
#include "widgets/status_line.h"

using cards::cardModel;
using common::Text;
using main_screen::CommandCode;
using toolkit::BoxStyle;
using toolkit::drawBox;
using toolkit::Rectangle;
using toolkit::showPointer;

namespace card_editing {

namespace {

// The search dialog and its buttons.
constexpr Rectangle SEARCH_DIALOG{200, 340, 500, 430};
constexpr Rectangle SEARCH_FIELD{230, 350, 470, 365};
constexpr Rectangle WEITER_BUTTON{230, 380, 345, 420};
constexpr Rectangle FERTIG_BUTTON{355, 380, 470, 420};
// The pointer's range after a search keeps off the screen's top and left edges.
constexpr Rectangle AFTER_SEARCH{1, 1, 639, 479};

// Blanks the box and reads a new value at its corner + (5, 5).
Text editInBox(std::size_t row, std::string_view startText) {
    const cards::CardField& field = cards::CARD_FIELDS[row];
    const Rectangle& box = main_screen::formRowOf(row).valueBox;
    drawBox(BoxStyle::sunken, 9, 0, box, "");
    toolkit::movePen(box.x1 + main_screen::EDITOR_INSET, box.y1 + main_screen::EDITOR_INSET);
    return widgets::editLine(field.maxLength, field.kind, startText);
}

// Edits one field of the working copy; true when an input ended with Enter
// and was stored. The name is asked again while empty, the sex until M or W.
bool editField(std::size_t row, cards::PersonCard& working) {
    const cards::CardField& field = cards::CARD_FIELDS[row];
    // Esc, also after an emptied name, keeps the field's old bytes as they were.
    const cards::PersonCard before = working;
    bool changed = false;
    Text startText = row == cards::SEX_FIELD ? Text() : Text(field.read(working));
    for (;;) {
        const Text result = editInBox(row, startText);
        if (result == common::CANCEL_MARK) {
            working = before;
            return changed;
        }
        if (row == cards::SEX_FIELD && result != "M" && result != "W") {
            continue;
        }
        field.store(working, result);
        changed = true;
        if (row == cards::NAME_FIELD && result.empty()) {
            startText.clear();
            continue;
        }
        return changed;
    }
}

// Waits for WEITER (true), FERTIG or Esc (false).
bool searchGoesOn() {
    for (;;) {
        const CommandCode code = main_screen::readCommand();
        if (code == CommandCode::leftClick && toolkit::pointerIn(WEITER_BUTTON)) {
            return true;
        }
        if ((code == CommandCode::leftClick && toolkit::pointerIn(FERTIG_BUTTON)) ||
            code == CommandCode::escape) {
            return false;
        }
    }
}

void drawSearchDialog() {
    drawBox(BoxStyle::raised, 0, 8, SEARCH_DIALOG, "");
    drawBox(BoxStyle::sunken, 9, 0, SEARCH_FIELD, "SUCHE:                ");
    drawBox(BoxStyle::raised, 0, 8, WEITER_BUTTON, "WEITER");
    drawBox(BoxStyle::raised, 0, 8, FERTIG_BUTTON, "FERTIG");
}

void showMatches(std::string_view searched) {
    toolkit::limitPointer(SEARCH_DIALOG);
    showPointer();
    for (cards::CardNode* node = cards::cardModel.cardList.first; node != nullptr;
         node = node->next) {
        if (!cards::cardMatchesSearch(node->card, searched)) {
            continue;
        }
        cards::cardModel.cardList.current = node;
        main_screen::showCard(true);
        if (!searchGoesOn()) {
            break;
        }
    }
    toolkit::hidePointer();
}

} // namespace

void editCardField() {
    if (cards::cardModel.cardList.current == nullptr) {
        return;
    }
    toolkit::hidePointer();
    cards::PersonCard working = cards::cardModel.cardList.current->card;
    bool changed = false;
    for (std::size_t row = 0; row < cards::CARD_FIELDS.size(); ++row) {
        if (toolkit::pointerIn(main_screen::formRowOf(row).valueBox)) {
            changed = editField(row, working) || changed;
        }
    }
    if (changed && main_screen::askYesNo("DATEN SPEICHERN")) {
        cards::cardModel.cardList.current->card = working;
        cards::cardModel.cardList.cardsSaved = false;
    }
    widgets::showStatus("");
    main_screen::showCard(false);
    showPointer();
}

void searchCards() {
    toolkit::hidePointer();
    if (cards::cardModel.cardList.first == nullptr || cards::cardModel.cardList.count < 2) {
        widgets::showStatus("FEHLER: KEINE ODER ZUWENIG DATEN..");
        showPointer();
        return;
    }
    const std::string screenBefore = machine::setScreenName("dialog");
    toolkit::saveUnder(SEARCH_DIALOG);
    drawSearchDialog();
    toolkit::movePen(320, 354);
    const Text searched = widgets::editLine(15, common::FieldType::any, "");
    if (!searched.empty() && searched != common::CANCEL_MARK) {
        showMatches(searched);
    }
    toolkit::restoreUnder(SEARCH_DIALOG);
    toolkit::limitPointer(AFTER_SEARCH);
    showPointer();
    machine::setScreenName(screenBefore);
}

} // namespace card_editing
