/*
 * Pins the layout of the card form and the text it shows for a card. The first test compares the
 * row found for each card field with a table of fixed coordinates; the second asks for values by
 * form row. The two numberings differ, because the form also has a row for the id, which belongs
 * to no card field.
 */
#include <gtest/gtest.h>

#include "cards/card_fields.h"
#include "main_screen/main_screen.h"

using main_screen::formValue;

namespace {

// Where each card field stands on the card form: its label, where the editor
// writes, and its value box.
struct ExpectedRow {
    const char* label;
    int editorX;
    int editorY;
    toolkit::Rectangle valueBox;
};

// Indexed by card field number, so the order of the entries matters. The editor corner lies 5
// pixels inside the value box: a box at 100, 55 gives 105, 60.
const ExpectedRow EXPECTED[cards::CARD_FIELD_COUNT] = {
    {"ANREDE", 105, 60, {100, 55, 240, 70}},     {"VORNAME", 105, 80, {100, 75, 240, 90}},
    {"NAME", 105, 100, {100, 95, 240, 110}},     {"GESCHL", 105, 120, {100, 115, 130, 130}},
    {"GEB-NAME", 355, 55, {350, 50, 490, 65}},   {"GEBOREN AM", 395, 75, {390, 70, 490, 85}},
    {"IN", 315, 95, {310, 90, 490, 105}},        {"GESTORBEN AM", 395, 115, {390, 110, 490, 125}},
    {"IN", 315, 135, {310, 130, 490, 145}},      {"LAND", 105, 165, {100, 160, 240, 175}},
    {"PLZ", 290, 165, {285, 160, 340, 175}},     {"ORT", 105, 185, {100, 180, 340, 195}},
    {"STRASSE", 105, 205, {100, 200, 340, 215}}, {"TELEFON", 105, 225, {100, 220, 280, 235}},
    {"TELEFAX", 105, 245, {100, 240, 280, 255}}, {"BERUF", 105, 275, {100, 270, 280, 285}},
    {"TITEL", 355, 275, {350, 270, 490, 285}},   {"REM", 105, 295, {100, 290, 490, 305}},
};

TEST(CardForm, ShowsEveryCardFieldInItsOwnRow) {
    for (std::size_t index = 0; index < cards::CARD_FIELD_COUNT; ++index) {
        const ExpectedRow& expected = EXPECTED[index];
        const main_screen::FormField& row = main_screen::formRowOf(index);
        EXPECT_STREQ(row.label, expected.label) << "field " << index;
        // The row must point back to the field it was looked up by.
        EXPECT_EQ(row.cardField, static_cast<int>(index)) << expected.label;
        EXPECT_EQ(row.valueBox.x1 + main_screen::EDITOR_INSET, expected.editorX) << expected.label;
        EXPECT_EQ(row.valueBox.y1 + main_screen::EDITOR_INSET, expected.editorY) << expected.label;
        EXPECT_EQ(row.valueBox.x1, expected.valueBox.x1) << expected.label;
        EXPECT_EQ(row.valueBox.y1, expected.valueBox.y1) << expected.label;
        EXPECT_EQ(row.valueBox.x2, expected.valueBox.x2) << expected.label;
        EXPECT_EQ(row.valueBox.y2, expected.valueBox.y2) << expected.label;
    }
    EXPECT_STREQ(main_screen::formRowOf(cards::NAME_FIELD).label, "NAME");
    EXPECT_STREQ(main_screen::formRowOf(cards::SEX_FIELD).label, "GESCHL");
    EXPECT_EQ(main_screen::CARD_FORM[4].cardField, main_screen::NO_CARD_FIELD)
        << "the id is not edited";
}

TEST(CardForm, RowsOutsideTheFormShowNothing) {
    cards::PersonCard card;
    card.name.set("NAME");
    card.id = 7;
    EXPECT_EQ(formValue(card, 2), "NAME");
    // Form row 4 is the id, whereas card field 4 is GEB-NAME. Rows 19 and -1 lie outside the form
    // and give an empty text.
    EXPECT_EQ(formValue(card, 4), "7");
    EXPECT_EQ(formValue(card, 19), "");
    EXPECT_EQ(formValue(card, -1), "");
}

} // namespace
