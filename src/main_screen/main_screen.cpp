/*
 * Paints the main screen and fills its card form from the current card of the shared card model.
 * The fixed parts (background, title, icon bar, card area, position bar) are drawn by
 * drawMainScreen, while labels and values are separate steps that must come after it, as it paints
 * over their places. CARD_FORM drives the form: labels, blank boxes, card values and the lookup
 * from a card field to its row all read this one table. Apart from showCard on request, nothing
 * here hides the pointer, so callers do that around the drawing.
 */
#include "main_screen/main_screen.h"

#include <string>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/pause.h"
#include "main_screen/icon_bar.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

using toolkit::BoxStyle;
using toolkit::drawBox;

namespace main_screen {

// ID_ROW is an index into this table, so the id must stay at row 4. The rows after it stand one
// past their card field: field 9, LAND, is row 10. FORM_ROW_COUNT has to match the number of
// entries; a count too high would add rows with an empty label that show field 0.
const FormField CARD_FORM[FORM_ROW_COUNT] = {
    {"ANREDE", {25, 55, 95, 70}, {100, 55, 240, 70}, 0},
    {"VORNAME", {25, 75, 95, 90}, {100, 75, 240, 90}, 1},
    {"NAME", {25, 95, 95, 110}, {100, 95, 240, 110}, 2},
    {"GESCHL", {25, 115, 95, 130}, {100, 115, 130, 130}, 3},
    {"ID", {135, 115, 180, 130}, {190, 115, 240, 130}, NO_CARD_FIELD},
    {"GEB-NAME", {270, 50, 345, 65}, {350, 50, 490, 65}, 4},
    {"GEBOREN AM", {270, 70, 385, 85}, {390, 70, 490, 85}, 5},
    {"IN", {270, 90, 300, 105}, {310, 90, 490, 105}, 6},
    {"GESTORBEN AM", {270, 110, 385, 125}, {390, 110, 490, 125}, 7},
    {"IN", {270, 130, 300, 145}, {310, 130, 490, 145}, 8},
    {"LAND", {25, 160, 95, 175}, {100, 160, 240, 175}, 9},
    {"PLZ", {245, 160, 280, 175}, {285, 160, 340, 175}, 10},
    {"ORT", {25, 180, 95, 195}, {100, 180, 340, 195}, 11},
    {"STRASSE", {25, 200, 95, 215}, {100, 200, 340, 215}, 12},
    {"TELEFON", {25, 220, 95, 235}, {100, 220, 280, 235}, 13},
    {"TELEFAX", {25, 240, 95, 255}, {100, 240, 280, 255}, 14},
    {"BERUF", {20, 270, 95, 285}, {100, 270, 280, 285}, 15},
    {"TITEL", {290, 270, 345, 285}, {350, 270, 490, 285}, 16},
    {"REM", {20, 290, 95, 305}, {100, 290, 490, 305}, 17},
};

namespace {

// The position bar beside the card form.
constexpr toolkit::Rectangle POSITION_BAR{510, 30, 540, 325};
// Drawing the bar and moving its thumb both pass these two values, so that the two calls agree.
constexpr int BAR_DIVISOR = 15;
constexpr int BAR_FILL = 8;

// The card form's row of the id, shown with at most this many characters.
constexpr int ID_ROW = 4;
constexpr std::size_t ID_DIGITS = 4;

// Waited after every shown card.
constexpr std::uint16_t CARD_DWELL = 15;

void drawTitleBar() {
    drawBox(BoxStyle::raised, 0, 8, {0, 0, 639, 20}, "R A D O Z I Z E");
    const int bandColours[3] = {4, 2, 1};
    for (int band = 0; band < 3; ++band) {
        toolkit::setDrawingColour(bandColours[band]);
        // Each band is 19 slanting lines side by side, and the next starts where it ends: i runs
        // 10-28, 29-47 and 48-66. A line leans 18 pixels to the right over its 18 rows.
        for (int i = 10 + 19 * band; i <= 28 + 19 * band; ++i) {
            toolkit::drawLine(i + 18, 1, i, 19);
        }
    }
    toolkit::setDrawingColour(0);
    // Written after the bands, as it lies on top of them.
    toolkit::writeText(23, 7, "ROSWIK");
}

void drawIconBar() {
    drawBox(BoxStyle::sunken, 0, 8, {550, 30, 625, 450}, "");
    for (const BarTarget& target : ICON_BAR) {
        // Targets with BarLook::none are skipped; they are only places to click. An icon uses just
        // the area's top left corner, a button the whole area.
        if (target.look == BarLook::icon) {
            toolkit::drawIcon(target.name, target.area.x1, target.area.y1);
        } else if (target.look == BarLook::button) {
            drawBox(BoxStyle::raised, 0, 8, target.area, target.name);
        }
    }
}

void drawCardArea() {
    drawBox(BoxStyle::raised, 0, 8, CARD_AREA, "");
    drawBox(BoxStyle::sunken, 0, 9, {20, 50, 250, 135}, "");
    drawBox(BoxStyle::sunken, 0, 6, {20, 155, 490, 260}, "");
}

void drawValueBox(const FormField& field, std::string_view value) {
    drawBox(BoxStyle::sunken, 9, 0, field.valueBox, value);
}

} // namespace

void drawMainScreen() {
    toolkit::setFillColour(6);
    // Stops at row 459 and leaves the lowest 20 rows of the 480 untouched.
    toolkit::fillRectangle(0, 0, 639, 459);
    drawTitleBar();
    drawIconBar();
    drawCardArea();
    toolkit::drawVScrollBar(0, BAR_DIVISOR, BAR_FILL, POSITION_BAR);
}

void drawFormLabels() {
    for (const FormField& field : CARD_FORM) {
        drawBox(BoxStyle::raised, 0, 8, field.labelBox, field.label);
    }
}

void drawEmptyForm() {
    for (const FormField& field : CARD_FORM) {
        drawValueBox(field, "");
    }
}

void showCardOrEmptyForm() {
    if (cards::cardModel.cardList.current != nullptr) {
        showCard(false);
    } else {
        // Only the value boxes are blanked here; showNoCard also moves the thumb.
        drawEmptyForm();
    }
}

void showNoCard() {
    drawEmptyForm();
    toolkit::moveVScrollThumb(0, BAR_DIVISOR, BAR_FILL, POSITION_BAR);
}

const FormField& formRowOf(std::size_t fieldIndex) {
    for (const FormField& row : CARD_FORM) {
        if (row.cardField == static_cast<int>(fieldIndex)) {
            return row;
        }
    }
    // A field without a row of its own gets the id's row, so the reference is valid for any index.
    return CARD_FORM[ID_ROW];
}

common::Text formValue(const cards::PersonCard& card, int row) {
    if (row < 0 || row >= FORM_ROW_COUNT) {
        return common::Text();
    }
    // Must come before the table access below: the id's row holds NO_CARD_FIELD, and -1 cast to
    // std::size_t would index far outside CARD_FIELDS. Of a longer id the leading digits are kept,
    // 12345 giving 1234.
    if (row == ID_ROW) {
        return std::to_string(card.id).substr(0, ID_DIGITS);
    }
    return common::Text(
        cards::CARD_FIELDS[static_cast<std::size_t>(CARD_FORM[row].cardField)].read(card));
}

int positionPercent(int id, int count) {
    // Also keeps the division below from dividing by zero when there is one card. Ids are taken to
    // run from 1 to count: card 3 of 5 gives 2 * 100 / 4 = 50, card 2 of 4 gives 100 / 3 = 33.
    if (count <= 1) {
        return 100;
    }
    // Exact integer arithmetic: the last card always stands at 100.
    return (id - 1) * 100 / (count - 1);
}

void showCard(bool withPointer) {
    // Without a current card nothing is drawn, the pointer is left alone and the dwell is skipped.
    if (cards::cardModel.cardList.current == nullptr) {
        return;
    }
    if (withPointer) {
        toolkit::hidePointer();
    }
    const cards::PersonCard& card = cards::cardModel.cardList.current->card;
    for (int row = 0; row < static_cast<int>(std::size(CARD_FORM)); ++row) {
        drawValueBox(CARD_FORM[row], formValue(card, row));
    }
    // Found without its namespace through the toolkit::Rectangle argument.
    moveVScrollThumb(positionPercent(card.id, cards::cardModel.cardList.count), BAR_DIVISOR,
                     BAR_FILL, POSITION_BAR);
    if (withPointer) {
        toolkit::showPointer();
    }
    // The dwell comes after the pointer is back, so the pointer is not missing while the card
    // stands.
    common::pause(CARD_DWELL);
}

} // namespace main_screen
