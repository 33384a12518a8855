/*
 * Sends cards through the converter's export and import and checks what comes back, both in the
 * list and in the diagnostics. The full path starts with a family built in the global card list;
 * exported() turns it into cards, csvOf or vcardsOf makes text of them, readCsv or readVcards
 * parses that text, and appendImportedCards stores the result. Some tests enter halfway with
 * hand-written text or a hand-made ImportedCard. One Diagnostics object gathers the messages of a
 * whole test, so a check for no messages covers the export and the import together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/card_building.h"
#include "converter/card_columns.h"
#include "converter/csv_table.h"
#include "converter/vcard_reader.h"
#include "converter/vcard_writer.h"
#include "machine/code_page_437.h"
#include "support/card_families.h"

using cards::cardModel;
using cards::RelationKind;

namespace {

using namespace converter;

// Every card's whole record, in list order.
std::vector<std::array<std::uint8_t, cards::CARD_RECORD_SIZE>>
recordsOf(const cards::CardList& cards) {
    // Arrays compare byte by byte, so a test that compares these sees a difference in any part of
    // a record, not just in its texts.
    std::vector<std::array<std::uint8_t, cards::CARD_RECORD_SIZE>> records;
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        records.push_back(cards::cardToRecord(node->card));
    }
    return records;
}

class ConverterRoundTripTest : public CardListTest {
  protected:
    // Kept apart from the global list so that source and result can be compared. It starts empty,
    // so cards imported into it are numbered from 1.
    cards::CardList imported;
    Diagnostics diagnostics;

    // This override takes the place of the base class's TearDown, whose own clean-up runs only
    // through the explicit call.
    void TearDown() override {
        cards::clearCards(imported);
        CardListTest::TearDown();
    }

    // Takes the global list as it stands at the call, so a test has to build or damage its cards
    // first. The name given here heads the warnings.
    std::vector<ExportedCard> exported() {
        return exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
    }
};

TEST_F(ConverterRoundTripTest, CsvGivesBackTheSameRecords) {
    buildFilledFamily();
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(readCsv(csvOf(exported(), ';'), "family.csv", 0, ';', cards, diagnostics));
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    // Relation slots hold card ids, so equal records need the same numbering as well as the same
    // texts.
    EXPECT_EQ(recordsOf(imported), recordsOf(cards::cardModel.cardList));
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
}

TEST_F(ConverterRoundTripTest, Vcard4GivesBackTheSameFieldsAndRelations) {
    buildFilledFamily();
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(
        readVcards(vcardsOf(exported(), VcardVersion::V4), "family.vcf", cards, diagnostics));
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    EXPECT_EQ(recordsOf(imported), recordsOf(cards::cardModel.cardList));
    EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
}

TEST_F(ConverterRoundTripTest, Vcard3KeepsTheFieldsButNoRelations) {
    buildFilledFamily();
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(
        readVcards(vcardsOf(exported(), VcardVersion::V3), "family.vcf", cards, diagnostics));
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    // Ends the test on a wrong count, before the first card of a list that may be empty is
    // dereferenced.
    ASSERT_EQ(imported.count, cards::cardModel.cardList.count);
    const cards::PersonCard& hans = imported.first->card;
    // Compared field by field, because whole records would also differ in the relation slots.
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        EXPECT_EQ(cards::CARD_FIELDS[field].read(hans),
                  cards::CARD_FIELDS[field].read(cards::cardModel.cardList.first->card))
            << FIELD_LABELS[field];
    }
    for (const RelationKind kind : cards::SLOT_KINDS) {
        EXPECT_FALSE(hans.hasRelation(kind));
    }
}

TEST_F(ConverterRoundTripTest, AppendedCardsFollowWithTheNextIdsAndKeepTheirRelations) {
    buildFamily("1M p2 k3, 2W p1 k3, 3 f1 m2");
    // The text has to be made before the second buildFamily, which puts another family in the
    // list.
    const std::string csv = csvOf(exported(), ',');
    buildFamily("1W, 2M");
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(readCsv(csv, "family.csv", 0, ',', cards, diagnostics));
    // Two cards are there already, so each new id is the old one plus 2: card 1 with p2 k3 becomes
    // card 3 with p4 k5, and f1 m2 of the last card becomes f3 m4.
    ASSERT_TRUE(appendImportedCards(cards, {}, cards::cardModel.cardList, diagnostics));
    EXPECT_EQ(describeFamily(), "1W, 2M, 3M p4 k5, 4W p3 k5, 5 f3 m4");
}

TEST_F(ConverterRoundTripTest, ExportsOdditiesAsTheLoaderReadsThemWithWarnings) {
    // Card 1 names a partner 7 that does not exist, and id 3 is skipped, so card 4 stands at place
    // 3.
    buildFamily("1M p7 k2, 2 f1, 4W");
    cards::cardModel.cardList.first->card.town.length = 200;
    const std::vector<ExportedCard> cards = exported();
    EXPECT_EQ(textOf(cards[0], TOWN).size(), 27u);
    // Slots of exported cards hold positions in the vector, not ids: child 2 is at index 1, and -1
    // means no relation.
    EXPECT_EQ(cards[0].slots[cards::relationSlotOf(RelationKind::partner)], -1);
    EXPECT_EQ(cards[0].slots[cards::relationSlotOf(RelationKind::child)], 1);
    const std::vector<std::string> expected = {
        "family.adr: warning: card 1: length byte 200 of ORT is above the field's 27 "
        "characters; read as the full field",
        "family.adr: warning: card 1: PARTNER names card 7, which does not exist; left empty",
        "family.adr: warning: card 4: stands at place 3 of the file"};
    EXPECT_EQ(diagnostics.messages, expected);
}

TEST_F(ConverterRoundTripTest, WarnsOfEachOversizedLengthByteInTheCardFormsOrder) {
    buildFamily("1M");
    cards::PersonCard& card = cards::cardModel.cardList.first->card;
    // Every text field of the record, in the record's own order.
    for (std::uint8_t* length :
         {&card.salutation.length, &card.name.length, &card.sex.length, &card.firstName.length,
          &card.birthName.length, &card.title.length, &card.profession.length, &card.bornOn.length,
          &card.diedOn.length, &card.bornIn.length, &card.diedIn.length, &card.country.length,
          &card.postcode.length, &card.town.length, &card.street.length, &card.phone.length,
          &card.fax.length, &card.remark.length}) {
        *length = 200;
    }
    // Called for its warnings alone; the cards it returns are not needed.
    exported();
    // The order differs from that of the loop above: VORNAME comes before NAME here, and BERUF and
    // TITEL stand near the end. The number is the capacity that the warning names.
    const std::pair<const char*, int> fields[] = {
        {"ANREDE", 15},       {"VORNAME", 15},    {"NAME", 15},       {"GESCHL", 1},
        {"GEB-NAME", 15},     {"GEBOREN AM", 10}, {"GEBOREN IN", 20}, {"GESTORBEN AM", 10},
        {"GESTORBEN IN", 20}, {"LAND", 15},       {"PLZ", 5},         {"ORT", 27},
        {"STRASSE", 27},      {"TELEFON", 20},    {"TELEFAX", 20},    {"BERUF", 20},
        {"TITEL", 15},        {"REM", 45}};
    std::vector<std::string> expected;
    for (const auto& [label, capacity] : fields) {
        expected.push_back("length byte 200 of " + std::string(label) + " is above the field's " +
                           std::to_string(capacity) + " characters; read as the full field");
    }
    // The card's label, made of the oversized names, stands before each; the
    // dates' own warnings follow.
    std::vector<std::string> warned;
    for (const std::string& message : diagnostics.messages) {
        const std::size_t start = message.find("length byte");
        if (start != std::string::npos) {
            warned.push_back(message.substr(start));
        }
    }
    EXPECT_EQ(warned, expected);
}

TEST_F(ConverterRoundTripTest, WarnsOnceForEachChangedOrCutFieldAndDroppedDate) {
    const std::string longTown(10000, 'x');
    ImportedCard card;
    card.place = {"in.csv", 2};
    // Two UTF-8 bytes for one letter, which the warning counts as 1 character.
    card.values[NAME] = "\xC5\x81uczak"; // Łuczak
    card.values[TOWN] = longTown;
    // A vCard date without a year. It cannot fill a full date field, so the field stays empty.
    card.values[BORN_ON] = "--0512";
    // Only its case changes when stored, which brings no warning: four values are set, but three
    // messages are expected.
    card.values[REMARK] = "ok";
    ASSERT_TRUE(appendImportedCards({card}, {}, imported, diagnostics));
    const cards::PersonCard& stored = imported.first->card;
    EXPECT_EQ(stored.name.text(), "LUCZAK");
    EXPECT_EQ(stored.town.text(), std::string(27, 'X'));
    EXPECT_EQ(stored.bornOn.text(), "");
    EXPECT_EQ(stored.remark.text(), "OK");
    ASSERT_EQ(diagnostics.messages.size(), 3u);
    EXPECT_EQ(diagnostics.messages[0],
              "in.csv:2: warning: card 1 (LUCZAK): NAME \"\xC5\x81uczak\": 1 character "
              "replaced (code page 437 lacks them); stored as \"LUCZAK\"");
    // The date's warning comes before the town's, although the town was set first.
    EXPECT_NE(diagnostics.messages[1].find("GEBOREN AM \"--0512\" is no full date; left out"),
              std::string::npos);
    EXPECT_NE(diagnostics.messages[2].find("ORT \"xxxxx"), std::string::npos);
    EXPECT_NE(diagnostics.messages[2].find("cut to 27 characters"), std::string::npos);
}

TEST_F(ConverterRoundTripTest, RelationsNameTheFirstOfCardsWithTheSameUid) {
    const std::string text = "BEGIN:VCARD\nUID:urn:uuid:A\nN:A;;;;\nEND:VCARD\n"
                             "BEGIN:VCARD\nUID:URN:UUID:a\nN:B;;;;\nEND:VCARD\n"
                             "BEGIN:VCARD\nUID:urn:uuid:c\nN:C;;;;\n"
                             "RELATED;TYPE=spouse:urn:uuid:a\nEND:VCARD\n";
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics));
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    const std::vector<std::string> expected = {
        "in.vcf:5: warning: card 2 (B): has the same id or UID as card 1 (A); relations name "
        "that one"};
    EXPECT_EQ(diagnostics.messages, expected);
    // Card 3 alone states the relation; card 1, the first holder of the UID, gets it in return,
    // and card 2 gets nothing.
    EXPECT_EQ(imported.first->card.relation(RelationKind::partner), 3);
    EXPECT_EQ(imported.last->card.relation(RelationKind::partner), 1);
    EXPECT_FALSE(imported.first->next->card.hasRelation(RelationKind::partner));
}

// Without a relation among the cards their keys name nothing, so cards that
// share a UID (or rows an id) are imported without a word about it.
TEST_F(ConverterRoundTripTest, CardsThatShareAUidWithoutAnyRelationGiveNoWarning) {
    std::vector<ImportedCard> cards;
    // Both readers append to the vector they are given, so two vCards and two rows make the 4
    // cards counted below.
    ASSERT_TRUE(readVcards("BEGIN:VCARD\nUID:urn:uuid:A\nN:A;;;;\nEND:VCARD\n"
                           "BEGIN:VCARD\nUID:URN:UUID:a\nN:B;;;;\nEND:VCARD\n",
                           "in.vcf", cards, diagnostics));
    ASSERT_TRUE(readCsv("ID,NAME\n1,C\n1,D\n", "in.csv", 0, ',', cards, diagnostics));
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    EXPECT_EQ(diagnostics.messages, std::vector<std::string>{});
    EXPECT_EQ(imported.count, 4);
}

TEST_F(ConverterRoundTripTest, NamesARelationToACardNotImportedByTheIdOfItsRow) {
    std::vector<ImportedCard> cards;
    ASSERT_TRUE(readCsv("ID,NAME,PARTNER\n1,A,NOT-AMONG-THE-ROWS-42\n", "in.csv", 0, ',', cards,
                        diagnostics));
    // A relation that cannot be resolved is no failure: the card is stored without it and the call
    // still succeeds.
    ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics));
    ASSERT_EQ(diagnostics.messages.size(), 1u);
    EXPECT_EQ(diagnostics.messages[0],
              "in.csv:2: warning: card 1 (A): relation to \"NOT-AMONG-THE-ROWS-42\", which is not "
              "among the imported cards; left out");
}

} // namespace
