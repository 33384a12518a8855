#include "cards/card_fields.h"

#include <gtest/gtest.h>

#include "shell/main_screen.h"

namespace {

// The card's editable fields as the card form lays them out: where the editor
// writes, how long and of which kind the input is, the value box, whether a
// relative's value is the start text, and the field's place in the record.
struct ExpectedField {
    const char* label;
    int editorX;
    int editorY;
    int maxLength;
    FieldType kind;
    bool fromRelative;
    int boxX1;
    int boxY1;
    int boxX2;
    int boxY2;
    int recordOffset;
};

const ExpectedField EXPECTED[CARD_FIELD_COUNT] = {
    {"ANREDE", 105, 60, 15, FIELD_ANY, false, 100, 55, 240, 70, 2},
    {"VORNAME", 105, 80, 15, FIELD_ANY, false, 100, 75, 240, 90, 36},
    {"NAME", 105, 100, 15, FIELD_ANY, false, 100, 95, 240, 110, 18},
    {"GESCHL", 105, 120, 1, FIELD_NODIGITS, false, 100, 115, 130, 130, 34},
    {"GEB-NAME", 355, 55, 15, FIELD_ANY, false, 350, 50, 490, 65, 52},
    {"GEBOREN AM", 395, 75, 10, FIELD_DATE, false, 390, 70, 490, 85, 105},
    {"IN", 315, 95, 20, FIELD_ANY, false, 310, 90, 490, 105, 127},
    {"GESTORBEN AM", 395, 115, 10, FIELD_DATE, false, 390, 110, 490, 125, 116},
    {"IN", 315, 135, 20, FIELD_ANY, false, 310, 130, 490, 145, 148},
    {"LAND", 105, 165, 15, FIELD_ANY, false, 100, 160, 240, 175, 169},
    {"PLZ", 290, 165, 5, FIELD_DIGITS, true, 285, 160, 340, 175, 185},
    {"ORT", 105, 185, 27, FIELD_ANY, true, 100, 180, 340, 195, 191},
    {"STRASSE", 105, 205, 27, FIELD_ANY, true, 100, 200, 340, 215, 219},
    {"TELEFON", 105, 225, 20, FIELD_ANY, true, 100, 220, 280, 235, 247},
    {"TELEFAX", 105, 245, 20, FIELD_ANY, true, 100, 240, 280, 255, 268},
    {"BERUF", 105, 275, 20, FIELD_ANY, false, 100, 270, 280, 285, 84},
    {"TITEL", 355, 275, 15, FIELD_ANY, false, 350, 270, 490, 285, 68},
    {"REM", 105, 295, 45, FIELD_ANY, false, 100, 290, 490, 305, 289},
};

TEST(CardFields, FollowTheCardFormInEntryOrder) {
    for (std::size_t index = 0; index < CARD_FIELD_COUNT; ++index) {
        const ExpectedField& expected = EXPECTED[index];
        const CardField& field = CARD_FIELDS[index];
        const FormField& box = valueBoxOf(field);
        EXPECT_STREQ(box.label, expected.label) << "field " << index;
        EXPECT_EQ(box.valueX1 + EDITOR_INSET, expected.editorX) << expected.label;
        EXPECT_EQ(box.valueY1 + EDITOR_INSET, expected.editorY) << expected.label;
        EXPECT_EQ(field.maxLength, expected.maxLength) << expected.label;
        EXPECT_EQ(field.kind, expected.kind) << expected.label;
        EXPECT_EQ(field.fromRelative, expected.fromRelative) << expected.label;
        EXPECT_EQ(box.valueX1, expected.boxX1) << expected.label;
        EXPECT_EQ(box.valueY1, expected.boxY1) << expected.label;
        EXPECT_EQ(box.valueX2, expected.boxX2) << expected.label;
        EXPECT_EQ(box.valueY2, expected.boxY2) << expected.label;
        EXPECT_EQ(cardFieldInRow(field.formRow), &field) << expected.label;
    }
    EXPECT_STREQ(valueBoxOf(CARD_FIELDS[NAME_FIELD]).label, "NAME");
    EXPECT_STREQ(valueBoxOf(CARD_FIELDS[SEX_FIELD]).label, "GESCHL");
    EXPECT_EQ(cardFieldInRow(4), nullptr) << "the id is not edited";
    EXPECT_EQ(cardFieldInRow(19), nullptr);
    EXPECT_EQ(cardFieldInRow(-1), nullptr);
}

// Reading and storing reach the field of the record, keep its capacity and
// leave the bytes after the text alone.
TEST(CardFields, ReadAndStoreTheirOwnFieldOfTheRecord) {
    for (std::size_t index = 0; index < CARD_FIELD_COUNT; ++index) {
        const ExpectedField& expected = EXPECTED[index];
        const CardField& field = CARD_FIELDS[index];
        PersonCard card;
        const std::string tooLong(static_cast<std::size_t>(expected.maxLength) + 3, 'Q');
        field.store(card, tooLong);
        field.store(card, "A");
        const auto record = cardToRecord(card);
        const auto offset = static_cast<std::size_t>(expected.recordOffset);
        EXPECT_EQ(record[offset], 1) << expected.label << ": the length byte";
        EXPECT_EQ(record[offset + 1], 'A') << expected.label;
        const char last = expected.maxLength > 1 ? 'Q' : 'A';
        EXPECT_EQ(record[offset + static_cast<std::size_t>(expected.maxLength)], last)
            << expected.label << ": the last byte of the capacity is kept";
        EXPECT_EQ(field.read(card), "A") << expected.label;
        int textBytes = 0;
        for (std::size_t byte = 2; byte < 335; ++byte) {
            textBytes += record[byte] != 0 ? 1 : 0;
        }
        EXPECT_EQ(textBytes, expected.maxLength + 1) << expected.label << ": only its own bytes";
    }
}

} // namespace
