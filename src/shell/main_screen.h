#pragma once
// The main screen: title bar, card form, position bar, icon bar.
#include "cards/person_card.h"

void drawMainScreen();
void drawFormLabels();
void drawEmptyForm();
// Draws the current card; with withPointer it hides and shows the pointer itself.
void showCard(bool withPointer);
// The position bar's value for a card id in a list of count cards.
int positionPercent(int id, int count);

struct FormField {
    const char* label = "";
    int labelX1 = 0, labelY1 = 0, labelX2 = 0, labelY2 = 0;
    int valueX1 = 0, valueY1 = 0, valueX2 = 0, valueY2 = 0;
};
// The 19 rows of the card form in drawing order.
extern const FormField CARD_FORM[19];
// The text a card shows in row `row` of the card form.
Text formValue(const PersonCard& card, int row);
