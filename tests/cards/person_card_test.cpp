/*
 * Checks that a PersonCard and its fixed-size byte record convert into each other without loss.
 * The first test pins the field offsets, and the record tests then use those offsets as plain
 * indexes into the byte array. Texts are stored as a length byte followed by their characters, and
 * relations as 16-bit ids with the low byte first. The last test covers the rule that a relation
 * slot holding the card's own id counts as empty.
 */
#include <cstddef>
#include <random>

#include <gtest/gtest.h>

#include "cards/person_card.h"

using cards::cardFromRecord;
using cards::PersonCard;
using cards::RelationKind;

namespace {

using Record = std::array<std::uint8_t, cards::CARD_RECORD_SIZE>;

// The record layout of the address file.
TEST(PersonCardLayout, FieldsStandAtTheirRecordOffsets) {
    struct Case {
        const char* field;
        std::size_t offset;
        std::size_t expected;
    };
    // Each text takes its capacity plus one length byte: sex, with capacity 1, fills 34 and 35, so
    // firstName starts at 36. The remark fills 289 to 334, which puts the relation slots at the
    // odd offset 335 with no padding before them. Changing a capacity moves every field behind it.
    const Case cases[] = {
        {"id", offsetof(PersonCard, id), 0},
        {"salutation", offsetof(PersonCard, salutation), 2},
        {"name", offsetof(PersonCard, name), 18},
        {"sex", offsetof(PersonCard, sex), 34},
        {"firstName", offsetof(PersonCard, firstName), 36},
        {"birthName", offsetof(PersonCard, birthName), 52},
        {"title", offsetof(PersonCard, title), 68},
        {"profession", offsetof(PersonCard, profession), 84},
        {"bornOn", offsetof(PersonCard, bornOn), 105},
        {"diedOn", offsetof(PersonCard, diedOn), 116},
        {"bornIn", offsetof(PersonCard, bornIn), 127},
        {"diedIn", offsetof(PersonCard, diedIn), 148},
        {"country", offsetof(PersonCard, country), 169},
        {"postcode", offsetof(PersonCard, postcode), 185},
        {"town", offsetof(PersonCard, town), 191},
        {"street", offsetof(PersonCard, street), 219},
        {"phone", offsetof(PersonCard, phone), 247},
        {"fax", offsetof(PersonCard, fax), 268},
        {"remark", offsetof(PersonCard, remark), 289},
        {"relationSlots", offsetof(PersonCard, relationSlots), 335},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.offset, c.expected) << c.field;
    }
}

TEST(PersonCardRecord, IntegersAreLittleEndianAndTextsLengthPrefixed) {
    PersonCard card;
    card.id = 0x0102;
    // Filling comes before the setRelation calls because it writes the own id into the slots and
    // would wipe out relations already set.
    card.fillRelations(card.id);
    card.setRelation(RelationKind::partner, 0x0304);
    // As a 16-bit two's complement number -2 is 0xFFFE, so the record holds 0xFE and then 0xFF.
    card.setRelation(RelationKind::mother, -2);
    card.remark.set(std::string(50, 'R')); // keeps 45
    card.name.set("MUELLER");

    const Record record = cards::cardToRecord(card);
    EXPECT_EQ(record[0], 0x02);
    EXPECT_EQ(record[1], 0x01);
    EXPECT_EQ(record[18], 7);
    EXPECT_EQ(record[19], 'M');
    EXPECT_EQ(record[289], 45);
    // Index 334 is the last byte of the remark; the next one already belongs to the partner slot.
    EXPECT_EQ(record[290 + 44], 'R');
    EXPECT_EQ(record[335], 0x04) << "partner slot, low byte first";
    EXPECT_EQ(record[336], 0x03);
    EXPECT_EQ(record[337], 0x02) << "sibling slot empty: own id";
    EXPECT_EQ(record[343], 0xFE) << "mother slot -2";
    EXPECT_EQ(record[344], 0xFF);
}

TEST(PersonCardRecord, ShortTextsReadBackWhateverFollowsThem) {
    Record record{};
    // The filler makes a reader that ignores the length byte fail, since 0xAA would show up behind
    // OTTO.
    record.fill(0xAA); // bytes after the texts
    record[0] = 7;
    record[1] = 0;
    record[18] = 4;
    record[19] = 'O';
    record[20] = 'T';
    record[21] = 'T';
    record[22] = 'O';
    // With length 0 the sex must read as empty although its character byte still holds 0xAA.
    record[34] = 0;
    const PersonCard card = cardFromRecord(record);
    EXPECT_EQ(card.id, 7);
    EXPECT_EQ(card.name.text(), "OTTO");
    EXPECT_EQ(card.sex.text(), "");
    // Both bytes of the child slot are filler, so the id is 0xAAAA, which is -21846 as a signed
    // 16-bit number.
    EXPECT_EQ(card.relation(RelationKind::child), static_cast<std::int16_t>(0xAAAA));
}

// Whatever a file from another machine holds comes back unchanged when the
// card is written again: bytes after the texts and oversized length bytes.
TEST(PersonCardRecord, AnyRecordTravelsBackByteForByte) {
    // The fixed seed gives the same records on every run, so a failing round can be repeated.
    std::mt19937 random(345);
    for (int round = 0; round < 20; ++round) {
        Record record{};
        for (std::uint8_t& byte : record) {
            // The cast keeps the low eight bits of each random number, so length bytes beyond a
            // field's capacity turn up as well.
            byte = static_cast<std::uint8_t>(random());
        }
        EXPECT_EQ(cards::cardToRecord(cardFromRecord(record)), record) << "round " << round;
        // Where a card is written from where it is, its bytes are that record.
        if constexpr (cards::CARD_BYTES_ARE_RECORD) {
            // Outside a template the branch is compiled even when the condition is false, so
            // bytesOfCard has to be declared in either case.
            const PersonCard card = cardFromRecord(record);
            EXPECT_EQ(cards::bytesOfCard(card),
                      std::string_view(reinterpret_cast<const char*>(record.data()), record.size()))
                << "round " << round;
        }
    }
}

TEST(PersonCardRecord, ALengthAboveTheCapacityReadsAsTheFullField) {
    Record record{};
    record[34] = 200; // sex, capacity 1
    record[35] = 'W';
    record[36] = 'X';  // the first name's length byte, not part of the sex
    record[289] = 255; // remark, capacity 45
    // Reading limits the length to the capacity, 200 to 1 and 255 to 45, but the card has to keep
    // the stored byte so that writing can return it.
    const PersonCard card = cardFromRecord(record);
    EXPECT_EQ(card.sex.text(), "W");
    EXPECT_EQ(card.remark.text().size(), 45u);
    const Record back = cards::cardToRecord(card);
    EXPECT_EQ(back[34], 200) << "the stored length byte travels back unchanged";
    EXPECT_EQ(back[289], 255);
}

TEST(PersonCardRelations, ASlotHoldingTheOwnIdIsEmpty) {
    PersonCard card;
    card.id = 5;
    card.fillRelations(5);
    // After filling, each slot holds 5, the card's own id, and must therefore report no relation.
    for (const RelationKind kind : cards::SLOT_KINDS) {
        EXPECT_FALSE(card.hasRelation(kind)) << static_cast<int>(kind);
    }
    card.setRelation(RelationKind::child, 0);
    EXPECT_TRUE(card.hasRelation(RelationKind::child)) << "0 is an id, not the empty mark";
}

} // namespace
