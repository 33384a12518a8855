/*
 * Compares the CARD_FIELDS table with an independent list of expectations, first the input rules
 * and then the storage. The storage test writes through a field's store, turns the card into its
 * record with cardToRecord and inspects the bytes at the expected offset. A field there is a
 * length byte followed by as many text bytes as its maxLength, so a wrong offset or a write into a
 * neighbour becomes visible.
 */
#include "cards/card_fields.h"

#include <gtest/gtest.h>

using cards::CARD_FIELDS;
using common::FieldType;

namespace {

// The card's editable fields in entry order: how long and of which kind the
// input is, whether a relative's value is the start text, and the field's
// place in the record.
struct ExpectedField {
    // Used in failure messages only; IN occurs twice, so it does not identify a field.
    const char* label;
    int maxLength;
    FieldType kind;
    bool fromRelative;
    int recordOffset;
};

// Entry order differs from record order: NAME at 18 comes before VORNAME at 36. The offsets leave
// no gaps, since each field takes maxLength + 1 bytes: 2 + 16 = 18, and the last one ends at 289 +
// 46 = 335.
const ExpectedField EXPECTED[cards::CARD_FIELD_COUNT] = {
    {"ANREDE", 15, FieldType::any, false, 2},    {"VORNAME", 15, FieldType::any, false, 36},
    {"NAME", 15, FieldType::any, false, 18},     {"GESCHL", 1, FieldType::noDigits, false, 34},
    {"GEB-NAME", 15, FieldType::any, false, 52}, {"GEBOREN AM", 10, FieldType::date, false, 105},
    {"IN", 20, FieldType::any, false, 127},      {"GESTORBEN AM", 10, FieldType::date, false, 116},
    {"IN", 20, FieldType::any, false, 148},      {"LAND", 15, FieldType::any, false, 169},
    {"PLZ", 5, FieldType::digits, true, 185},    {"ORT", 27, FieldType::any, true, 191},
    {"STRASSE", 27, FieldType::any, true, 219},  {"TELEFON", 20, FieldType::any, true, 247},
    {"TELEFAX", 20, FieldType::any, true, 268},  {"BERUF", 20, FieldType::any, false, 84},
    {"TITEL", 15, FieldType::any, false, 68},    {"REM", 45, FieldType::any, false, 289},
};

TEST(CardFields, HaveTheirInputKindAndLengthInEntryOrder) {
    for (std::size_t index = 0; index < cards::CARD_FIELD_COUNT; ++index) {
        const ExpectedField& expected = EXPECTED[index];
        const cards::CardField& field = CARD_FIELDS[index];
        EXPECT_EQ(field.maxLength, expected.maxLength) << expected.label;
        EXPECT_EQ(field.kind, expected.kind) << expected.label;
        EXPECT_EQ(field.fromRelative, expected.fromRelative) << expected.label;
    }
    cards::PersonCard card;
    card.name.set("NAME");
    card.sex.set("W");
    EXPECT_EQ(CARD_FIELDS[cards::NAME_FIELD].read(card), "NAME");
    EXPECT_EQ(CARD_FIELDS[cards::SEX_FIELD].read(card), "W");
}

// Reading and storing reach the field of the record, keep its capacity and
// turn the bytes after a shorter text into zeros, so that nothing of the old
// text stays in the record.
TEST(CardFields, ReadAndStoreTheirOwnFieldOfTheRecord) {
    for (std::size_t index = 0; index < cards::CARD_FIELD_COUNT; ++index) {
        const ExpectedField& expected = EXPECTED[index];
        const cards::CardField& field = CARD_FIELDS[index];
        const auto offset = static_cast<std::size_t>(expected.recordOffset);
        const auto capacity = static_cast<std::size_t>(expected.maxLength);
        cards::PersonCard card;
        // Three characters too many, so that a store without a limit would run into the following
        // field.
        const std::string tooLong(capacity + 3, 'Q');
        field.store(card, tooLong);
        auto record = cards::cardToRecord(card);
        EXPECT_EQ(record[offset], expected.maxLength) << expected.label << ": cut to the capacity";
        EXPECT_EQ(record[offset + capacity], 'Q') << expected.label;
        // Stored over the full field on purpose: the zeros checked below then prove that the old Q
        // bytes were wiped.
        field.store(card, "A");
        record = cards::cardToRecord(card);
        EXPECT_EQ(record[offset], 1) << expected.label << ": the length byte";
        EXPECT_EQ(record[offset + 1], 'A') << expected.label;
        // Byte 0 is the length and byte 1 the A, so the wiped part starts at 2.
        for (std::size_t byte = 2; byte <= capacity; ++byte) {
            EXPECT_EQ(record[offset + byte], 0) << expected.label << ": byte " << byte;
        }
        EXPECT_EQ(field.read(card), "A") << expected.label;
        EXPECT_EQ(field.storedLength(card), 1) << expected.label;
        record[offset] = 200;
        EXPECT_EQ(field.storedLength(cards::cardFromRecord(record)), 200)
            << expected.label << ": the stored length byte, above the capacity too";
        // Two bytes of the text fields may differ from zero: the length, now 200, and the A. A
        // third would mean that store had touched another field.
        int textBytes = 0;
        for (std::size_t byte = 2; byte < 335; ++byte) {
            textBytes += record[byte] != 0 ? 1 : 0;
        }
        EXPECT_EQ(textBytes, 2) << expected.label << ": only its own bytes";
    }
}

} // namespace
