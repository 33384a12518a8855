// The main screen: title bar, card form, position bar, icon bar.
#pragma once
#include <cstddef>

#include "cards/person_card.h"
#include "toolkit/rectangle.h"

namespace main_screen {

// The card area around the card form; a right click in it edits a field.
constexpr toolkit::Rectangle CARD_AREA{10, 30, 500, 325};

void drawMainScreen();
void drawFormLabels();
void drawEmptyForm();
// The card form and the position bar of an empty list, as at start-up: blank
// value boxes and the thumb at the top.
void showNoCard();
// Draws the current card; with withPointer it hides and shows the pointer itself.
void showCard(bool withPointer);
// After a command that may have left the list empty: the current card, or
// the blank form when there is none (the pointer hidden by the caller).
void showCardOrEmptyForm();
// The position bar's value for a card id in a list of count cards.
int positionPercent(int id, int count);

// One row of the card form: a label and the value box beside it.
struct FormField {
    const char* label = "";
    toolkit::Rectangle labelBox;
    toolkit::Rectangle valueBox;
    // The card field shown in the value box (its position in CARD_FIELDS);
    // NO_CARD_FIELD for the id's row.
    int cardField = 0;
};
constexpr int NO_CARD_FIELD = -1;
constexpr int FORM_ROW_COUNT = 19;
// The rows of the card form in drawing order.
extern const FormField CARD_FORM[FORM_ROW_COUNT];
// The row that shows the card field at position fieldIndex of CARD_FIELDS.
const FormField& formRowOf(std::size_t fieldIndex);
// Where the line editor writes into a value box: its top-left corner + (5, 5).
constexpr int EDITOR_INSET = 5;
// The text a card shows in row `row` of the card form.
common::Text formValue(const cards::PersonCard& card, int row);

} // namespace main_screen
