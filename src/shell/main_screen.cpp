/*
 * Paints the main screen and fills its card form. drawMainScreen lays down the background, title,
 * icon bar and card area; the form's labels and value boxes are separate calls that go on top of
 * it, so it has to run first. showCard then redraws the values and the position thumb from the
 * list's current card. The form table ties these together, since labels, empty boxes and values
 * are all placed from it.
 */
#include "shell/main_screen.h"

#include <string>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "common/pause.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

// Each row holds a label, the corners of the label's box and those of the value's box. The order
// matters: showCard passes the row's index to formValue, and ID_ROW counts on the id being at
// index 4.
const FormField CARD_FORM[19] = {
    {"ANREDE", 25, 55, 95, 70, 100, 55, 240, 70},
    {"VORNAME", 25, 75, 95, 90, 100, 75, 240, 90},
    {"NAME", 25, 95, 95, 110, 100, 95, 240, 110},
    {"GESCHL", 25, 115, 95, 130, 100, 115, 130, 130},
    {"ID", 135, 115, 180, 130, 190, 115, 240, 130},
    {"GEB-NAME", 270, 50, 345, 65, 350, 50, 490, 65},
    {"GEBOREN AM", 270, 70, 385, 85, 390, 70, 490, 85},
    {"IN", 270, 90, 300, 105, 310, 90, 490, 105},
    {"GESTORBEN AM", 270, 110, 385, 125, 390, 110, 490, 125},
    {"IN", 270, 130, 300, 145, 310, 130, 490, 145},
    {"LAND", 25, 160, 95, 175, 100, 160, 240, 175},
    {"PLZ", 245, 160, 280, 175, 285, 160, 340, 175},
    {"ORT", 25, 180, 95, 195, 100, 180, 340, 195},
    {"STRASSE", 25, 200, 95, 215, 100, 200, 340, 215},
    {"TELEFON", 25, 220, 95, 235, 100, 220, 280, 235},
    {"TELEFAX", 25, 240, 95, 255, 100, 240, 280, 255},
    {"BERUF", 20, 270, 95, 285, 100, 270, 280, 285},
    {"TITEL", 290, 270, 345, 285, 350, 270, 490, 285},
    {"REM", 20, 290, 95, 305, 100, 290, 490, 305},
};

namespace {

struct PlacedIcon {
    const char* name = "";
    int x = 0;
    int y = 0;
};

const PlacedIcon NAVIGATION_ICONS[] = {
    {"LEFT", 555, 35}, {"RIGHT", 590, 35}, {"START", 555, 70}, {"STOP", 590, 70}};

const PlacedIcon COMMAND_ICONS[] = {
    {"NEU", 555, 205},     {"KLO", 590, 205},    {"BOX", 555, 240},      {"PHONE", 590, 240},
    {"DRUCKER", 555, 275}, {"SEARCH", 590, 275}, {"KALENDER", 555, 310}, {"LIST", 590, 310},
    {"FILTER", 555, 345},  {"SWITCH", 590, 345}, {"LOAD", 555, 380},     {"SAVE", 590, 380},
    {"INFO", 555, 415},    {"END", 590, 415},
};

// Only the top edge varies: VATER fills rows 105 to 120 and MUTTER starts at 125, which leaves
// four rows between them.
struct RelationButton {
    const char* caption = "";
    int y1 = 0;
};

// Each button spans x 555..620 and 16 rows from y1.
const RelationButton RELATION_BUTTONS[] = {
    {"VATER", 105}, {"MUTTER", 125}, {"PARTNER", 145}, {"GESCHW", 165}, {"KIND", 185}};

// The position bar beside the card form.
constexpr int BAR_X1 = 510;
constexpr int BAR_Y1 = 30;
constexpr int BAR_X2 = 540;
constexpr int BAR_Y2 = 325;
// Divisor, fill and corners go to both drawVScrollBar and moveVScrollThumb; they must agree, or
// the thumb no longer fits the bar that was drawn.
constexpr int BAR_DIVISOR = 15;
constexpr int BAR_FILL = 8;

// The card form's row of the id, shown with at most this many characters.
constexpr int ID_ROW = 4;
// Longer ids lose their last digits, not their first: 12345 is shown as 1234.
constexpr std::size_t ID_DIGITS = 4;

// Waited after every shown card.
constexpr std::uint16_t CARD_DWELL = 15;

// The array's length is taken from its type, so an icon added to a table is drawn without a count
// to adjust.
template <std::size_t N> void drawIcons(const PlacedIcon (&icons)[N]) {
    for (const PlacedIcon& icon : icons) {
        drawIcon(icon.name, icon.x, icon.y);
    }
}

void drawTitleBar() {
    drawBox(BOX_RAISED, 0, 8, {0, 0, 639, 20}, "R A D O Z I Z E");
    const int bandColours[3] = {4, 2, 1};
    for (int band = 0; band < 3; ++band) {
        setDrawingColour(bandColours[band]);
        // Each band is 19 slanted strokes set side by side. The bands start at x 10, 29 and 48, so
        // each begins right where the one before ended.
        for (int i = 10 + 19 * band; i <= 28 + 19 * band; ++i) {
            drawLine(i + 18, 1, i, 19);
        }
    }
    // The drawing colour is still 1 from the last band, so it is set anew before the text.
    setDrawingColour(0);
    writeText(23, 7, "ROSWIK");
}

void drawIconBar() {
    // The panel comes first because the icons and buttons lie inside it and would be painted over.
    drawBox(BOX_SUNKEN, 0, 8, {550, 30, 625, 450}, "");
    drawIcons(NAVIGATION_ICONS);
    for (const RelationButton& button : RELATION_BUTTONS) {
        drawBox(BOX_RAISED, 0, 8, {555, button.y1, 620, button.y1 + 15}, button.caption);
    }
    drawIcons(COMMAND_ICONS);
}

void drawCardArea() {
    drawBox(BOX_RAISED, 0, 8, {10, 30, 500, 325}, "");
    drawBox(BOX_SUNKEN, 0, 9, {20, 50, 250, 135}, "");
    drawBox(BOX_SUNKEN, 0, 6, {20, 155, 490, 260}, "");
}

void drawValueBox(const FormField& field, std::string_view value) {
    drawBox(BOX_SUNKEN, 9, 0, {field.valueX1, field.valueY1, field.valueX2, field.valueY2}, value);
}

} // namespace

void drawMainScreen() {
    setFillColour(6);
    // Covers the whole screen area, so anything drawn earlier is lost, including form labels and
    // values.
    fillRectangle(0, 0, 639, 459);
    drawTitleBar();
    drawIconBar();
    drawCardArea();
    drawVScrollBar(0, BAR_DIVISOR, BAR_FILL, {BAR_X1, BAR_Y1, BAR_X2, BAR_Y2});
}

void drawFormLabels() {
    for (const FormField& field : CARD_FORM) {
        drawBox(BOX_RAISED, 0, 8, {field.labelX1, field.labelY1, field.labelX2, field.labelY2},
                field.label);
    }
}

void drawEmptyForm() {
    for (const FormField& field : CARD_FORM) {
        drawValueBox(field, "");
    }
}

Text formValue(const PersonCard& card, int row) {
    // Rows backed by a card field are read through it; the id has its own branch, and a row that
    // is neither gives an empty text.
    if (const CardField* const field = cardFieldInRow(row); field != nullptr) {
        return Text(field->read(card));
    }
    if (row == ID_ROW) {
        return std::to_string(card.id).substr(0, ID_DIGITS);
    }
    return Text();
}

int positionPercent(int id, int count) {
    // Also keeps the division below from dividing by zero when there is a single card.
    if (count <= 1) {
        return 100;
    }
    // Exact integer arithmetic: the last card always stands at 100.
    return (id - 1) * 100 / (count - 1);
}

void showCard(bool withPointer) {
    // Without a current card nothing is drawn, the old form stays and the pause is skipped.
    if (cardList.current == nullptr) {
        return;
    }
    // With false the pointer is neither hidden nor shown, which leaves its state to the caller.
    if (withPointer) {
        hidePointer();
    }
    const PersonCard& card = cardList.current->card;
    for (int row = 0; row < static_cast<int>(std::size(CARD_FORM)); ++row) {
        // The box is redrawn even for an empty value, so that the previous card's text does not
        // remain.
        drawValueBox(CARD_FORM[row], formValue(card, row));
    }
    moveVScrollThumb(positionPercent(card.id, cardList.count), BAR_DIVISOR, BAR_FILL,
                     {BAR_X1, BAR_Y1, BAR_X2, BAR_Y2});
    if (withPointer) {
        showPointer();
    }
    pause(CARD_DWELL);
}
