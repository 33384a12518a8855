/*
 * Checks the GEDCOM reader from its smallest parts, one line, one date, one character set, up to
 * whole files turned into cards. The fixture's import() reads a text into ImportedCard values and
 * appends them to the global card list; tests then look at single cards by number or at the
 * relation slots as one text. Warnings and errors gather in the fixture's diagnostics, which
 * starts empty as gtest makes a new fixture object for each test. Input is mostly UTF-8 in mixed
 * case, while the texts expected on cards are upper case in code page 437.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/card_building.h"
#include "converter/card_columns.h"
#include "converter/gedcom_charsets.h"
#include "converter/gedcom_reader.h"
#include "converter/gedcom_writer.h"
#include "support/card_families.h"

using cards::cardModel;

namespace {

using namespace converter;

// Blanks before the level are skipped, but only one blank parts the tag from its value: "2 CONC
// two blanks kept" gives " two blanks kept", as CONC needs that blank to join words. Tags come out
// in upper case ("_uid" as "_UID"). An @...@ before the tag is the record's xref, one after it is
// the value.
TEST(ParseGedcomLine, TakesLevelXrefTagAndValue) {
    struct Case {
        const char* line;
        bool parsed;
        int level;
        const char* xref;
        const char* tag;
        const char* value;
    };
    const Case cases[] = {
        {"0 HEAD", true, 0, "", "HEAD", ""},
        {"0 @I1@ INDI", true, 0, "@I1@", "INDI", ""},
        {"1 NAME Hans /M\xC3\xBCller/", true, 1, "", "NAME", "Hans /M\xC3\xBCller/"},
        {"  2 DATE 12 MAY 1960", true, 2, "", "DATE", "12 MAY 1960"},
        {"2 CONC  two blanks kept", true, 2, "", "CONC", " two blanks kept"},
        {"1 _uid abc", true, 1, "", "_UID", "abc"},
        {"1 FAMS @F2@", true, 1, "", "FAMS", "@F2@"},
        {"x NAME Hans", false, 0, "", "", ""},
        {"1NAME Hans", false, 0, "", "", ""},
        {"0 @I1 INDI", false, 0, "", "", ""},
        {"1 NA-ME x", false, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        GedcomLine line;
        // ASSERT ends the test at a wrong result, so the fields below are compared only for a line
        // that was really parsed.
        ASSERT_EQ(parseGedcomLine(c.line, line), c.parsed) << c.line;
        if (c.parsed) {
            EXPECT_EQ(line.level, c.level) << c.line;
            EXPECT_EQ(line.xref, c.xref) << c.line;
            EXPECT_EQ(line.tag, c.tag) << c.line;
            EXPECT_EQ(line.value, c.value) << c.line;
        }
    }
}

// A date that is not one exact Gregorian day gives an empty text. The day must exist: 29 FEB 2000
// does, as 2000 divides by 400, but 29 FEB 1900 does not. German month names count too, and a
// two-digit year is refused rather than completed.
TEST(GedcomCardDate, TakesExactDatesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"12 MAY 1960", "12.05.1960"},
        {"1 jan 1900", "01.01.1900"},
        {"12 MAI 1960", "12.05.1960"},
        {"3 OKT 1870", "03.10.1870"},
        {"24 DEZ 1920", "24.12.1920"},
        {"@#DGREGORIAN@ 29 FEB 2000", "29.02.2000"},
        {"29 FEB 1900", ""},
        {"31 APR 1960", ""},
        {"ABT 1900", ""},
        {"MAY 1960", ""},
        {"1900", ""},
        {"BET 1900 AND 1905", ""},
        {"BEF 23 JUL 1930", ""},
        {"@#DJULIAN@ 12 MAY 1700", ""},
        {"12 MAY 60", ""},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(gedcomCardDate(value), expected) << value;
    }
}

TEST(GedcomCharsets, ReadsEachSetIntoUtf8) {
    // ANSEL puts the accent before its letter: E8 and then "a" become one ä (C3 A4). The literals
    // are split before a, e and c because a hex escape takes in every hex digit after it, so \xE8a
    // unsplit would be a single escape.
    const std::string ansel = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xE8"
                              "a \xE8o \xE8u \xE8U \xCF \xE2"
                              "e \xF0"
                              "c \xA1\n";
    EXPECT_EQ(gedcomUtf8Of(ansel).utf8,
              "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xC3\xA4 \xC3\xB6 \xC3\xBC \xC3\x9C "
              "\xC3\x9F \xC3\xA9 \xC3\xA7 \xC5\x81\n");
    // ANSI is read as Windows-1252, which byte 80 shows: it becomes the euro sign, where Latin-1
    // has a control character.
    EXPECT_EQ(gedcomUtf8Of("0 HEAD\n1 CHAR ANSI\n1 NOTE M\xFC\x80\n").utf8,
              "0 HEAD\n1 CHAR ANSI\n1 NOTE M\xC3\xBC\xE2\x82\xAC\n");
    // The UTF-8 byte order mark is dropped from the text, while the CHAR line stays in it
    // unchanged.
    EXPECT_EQ(gedcomUtf8Of("\xEF\xBB\xBF"
                           "0 HEAD\n1 CHAR ANSEL\n")
                  .utf8,
              "0 HEAD\n1 CHAR ANSEL\n");
    // The length is given because the literal holds zero bytes, at the first of which a string
    // made from the pointer alone would end: 2 bytes of mark and 3 characters of 2 bytes make 8.
    EXPECT_EQ(gedcomUtf8Of(std::string("\xFF\xFE"
                                       "0\0 \0\xFC\0",
                                       8))
                  .utf8,
              "0 \xC3\xBC");
    // Big-endian with a surrogate pair: D83D DE00 is 10000 + (3D << 10) + 200 = 1F600 (hex), which
    // must come out as one character of four UTF-8 bytes, not as two of three.
    EXPECT_EQ(gedcomUtf8Of(std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6)).utf8, "\xF0\x9F\x98\x80");
    EXPECT_EQ(gedcomUtf8Of("0 HEAD\n1 CHAR EBCDIC\n").unknownCharset, "EBCDIC");
}

class GedcomReaderTest : public CardListTest {
  protected:
    Diagnostics diagnostics;

    // Returns nothing because gtest's ASSERT macros need a void function. A failed ASSERT leaves
    // only this helper and the calling test goes on, so tests check the card count before they
    // rely on the cards.
    void import(const std::string& text) {
        std::vector<ImportedCard> cards;
        ASSERT_TRUE(readGedcom(text, "in.ged", 0, cards, diagnostics));
        ASSERT_TRUE(appendImportedCards(cards, {}, cards::cardModel.cardList, diagnostics));
    }

    // Finds a card by its id, not by its place in the list. A missing id is recorded as a failure
    // and the first card returned, so that the reference refers to something; the list must
    // therefore hold at least one card.
    const cards::PersonCard& card(int id) {
        for (const cards::CardNode* node = cards::cardModel.cardList.first; node != nullptr;
             node = node->next) {
            if (node->card.id == id) {
                return node->card;
            }
        }
        ADD_FAILURE() << "no card " << id;
        return cards::cardModel.cardList.first->card;
    }

    // True if one of the messages contains the part. Otherwise it lists every message as a failure
    // of its own, so that the log shows what was said instead.
    bool warned(std::string_view part) {
        for (const std::string& message : diagnostics.messages) {
            if (message.find(part) != std::string::npos) {
                return true;
            }
        }
        ADD_FAILURE() << "no message with " << part << " among " << diagnostics.messages.size();
        for (const std::string& message : diagnostics.messages) {
            ADD_FAILURE() << message;
        }
        return false;
    }
};

// Which NAME becomes the name and which the birth name depends on the TYPE, not on the order:
// beside a married name Anna's untyped one is her birth name, while Otto's untyped one is his name
// beside a birth name. The note's record stands after the person who points to it, so pointers
// must be resolved across the whole file.
TEST_F(GedcomReaderTest, TakesNamesEventsAddressNotesAndKeepsInexactDatesInTheRemark) {
    import("0 HEAD\n1 CHAR UTF-8\n"
           "0 @I1@ INDI\n"
           "1 NAME Anna /Schmidt/\n2 TYPE married\n"
           "1 NAME Anna /M\xC3\xBCller/\n"
           "1 SEX F\n"
           "1 BIRT\n2 DATE ABT 1900\n2 PLAC Berlin\n"
           "1 DEAT\n2 PLAC K\xC3\xB6ln\n2 DATE @#DGREGORIAN@ 3 OKT 1970\n"
           "1 OCCU Lehrerin\n1 TITL Dr.\n"
           "1 RESI\n2 ADDR Hauptstr. 5\n3 CONT 10115 Berlin\n3 ADR1 Hauptstr. 5\n"
           "3 CITY Berlin\n3 POST 10115\n3 CTRY Deutschland\n2 PHON 030 12\n2 FAX 030 13\n"
           "1 NOTE @N1@\n"
           "1 CHR\n2 DATE 1 MAY 1900\n1 _FOO x\n"
           "0 @I2@ INDI\n1 NAME Otto /Meier/\n2 GIVN Otto Karl\n2 NPFX Herr\n"
           "1 NAME /Kunz/\n2 TYPE birth\n1 SEX M\n1 CHR\n"
           "0 @N1@ NOTE erste Zeile\n1 CONC  und mehr\n1 CONT zweite\n"
           "0 TRLR\n");
    ASSERT_EQ(cards::cardModel.cardList.count, 2);
    const cards::PersonCard& anna = card(1);
    EXPECT_EQ(anna.firstName.text(), "ANNA");
    EXPECT_EQ(anna.name.text(), "SCHMIDT");
    // Byte 9A is Ü in code page 437, as 99 is Ö in the place of death below.
    EXPECT_EQ(anna.birthName.text(), "M\x9ALLER");
    EXPECT_EQ(anna.sex.text(), "W");
    EXPECT_EQ(anna.bornOn.text(), "");
    EXPECT_EQ(anna.bornIn.text(), "BERLIN");
    EXPECT_EQ(anna.diedOn.text(), "03.10.1970");
    EXPECT_EQ(anna.diedIn.text(), "K\x99LN");
    EXPECT_EQ(anna.profession.text(), "LEHRERIN");
    EXPECT_EQ(anna.title.text(), "DR.");
    EXPECT_EQ(anna.street.text(), "HAUPTSTR. 5");
    EXPECT_EQ(anna.town.text(), "BERLIN");
    EXPECT_EQ(anna.postcode.text(), "10115");
    EXPECT_EQ(anna.country.text(), "DEUTSCHLAND");
    EXPECT_EQ(anna.phone.text(), "030 12");
    EXPECT_EQ(anna.fax.text(), "030 13");
    // The inexact birth date comes first, then the note: CONC joins directly, its own blank
    // parting the words, and the line break of CONT becomes a blank. The first 38 characters end
    // within "ZWEITE".
    EXPECT_EQ(anna.remark.text().substr(0, 38), "GEB. ABT 1900 ERSTE ZEILE UND MEHR ZWE");
    const cards::PersonCard& otto = card(2);
    EXPECT_EQ(otto.firstName.text(), "OTTO KARL");
    EXPECT_EQ(otto.name.text(), "MEIER");
    EXPECT_EQ(otto.salutation.text(), "HERR");
    EXPECT_EQ(otto.birthName.text(), "KUNZ");
    EXPECT_TRUE(warned("in.ged:9: warning: GEBOREN AM \"ABT 1900\" is no exact date"));
    // Each tag left out is named once, at its first line.
    EXPECT_TRUE(warned("in.ged:26: warning: CHR is not kept on cards"));
    EXPECT_TRUE(warned("in.ged:28: warning: _FOO is not kept on cards"));
    // Otto's CHR must not add a second message.
    EXPECT_EQ(
        std::count_if(diagnostics.messages.begin(), diagnostics.messages.end(),
                      [](const std::string& m) { return m.find("CHR ") != std::string::npos; }),
        1);
}

TEST_F(GedcomReaderTest, FamiliesGivePartnersChildrenSiblingsAndParents) {
    // Hans married Eva in 1950 and, listed before, Rosa in 1960: Rosa is his
    // partner. Eva's and Hans' three children in CHIL order form the ring.
    import("0 HEAD\n"
           "0 @H@ INDI\n1 NAME Hans /A/\n1 SEX M\n"
           "0 @E@ INDI\n1 NAME Eva /B/\n1 SEX F\n"
           "0 @R@ INDI\n1 NAME Rosa /C/\n1 SEX F\n"
           "0 @K1@ INDI\n1 NAME K1 /A/\n"
           "0 @K2@ INDI\n1 NAME K2 /A/\n"
           "0 @K3@ INDI\n1 NAME K3 /A/\n"
           "0 @F2@ FAM\n1 HUSB @H@\n1 WIFE @R@\n1 MARR\n2 DATE 1 JUN 1960\n"
           "0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @E@\n1 MARR\n2 DATE 1 JUN 1950\n"
           "1 CHIL @K2@\n1 CHIL @K1@\n1 CHIL @K3@\n"
           "0 TRLR\n");
    // Ids follow the INDI records, so K1, K2 and K3 are 4, 5 and 6. The CHIL order K2, K1, K3
    // makes 5 the child of both parents and the ring 5 to 4 to 6 and back to 5. Eva keeps the
    // child but no partner, since Hans' one partner slot holds Rosa; the warning names the line
    // where that family begins.
    EXPECT_EQ(describeFamily(), "1M p3 k5, 2W k5, 3W p1, 4 s6 f1 m2, 5 s4 f1 m2, "
                                "6 s5 f1 m2");
    EXPECT_TRUE(warned("in.ged:22: warning: family of @H@ and @E@"));
}

// Our own export read back: the same records, the relation slots of a family
// with every kind of relation included.
TEST_F(GedcomReaderTest, OwnExportGivesBackTheSameCards) {
    buildFilledFamily();
    const std::string gedcom =
        gedcomOf(exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics));
    // The records and the family text are copied before the list is cleared, because the import
    // fills the same global list and nothing to compare with would be left.
    std::vector<std::array<std::uint8_t, cards::CARD_RECORD_SIZE>> records;
    for (const cards::CardNode* node = cards::cardModel.cardList.first; node != nullptr;
         node = node->next) {
        records.push_back(cards::cardToRecord(node->card));
    }
    const std::string family = describeFamily();
    cards::clearCards(cards::cardModel.cardList);
    import(gedcom);
    std::size_t i = 0;
    // Equal counts keep records[i] within range in the loop below.
    ASSERT_EQ(cards::cardModel.cardList.count, static_cast<int>(records.size()));
    for (const cards::CardNode* node = cards::cardModel.cardList.first; node != nullptr;
         node = node->next, ++i) {
        EXPECT_EQ(cards::cardToRecord(node->card), records[i]) << "card " << node->card.id;
    }
    EXPECT_EQ(describeFamily(), family);
    // Export and import share these diagnostics, so neither may have warned. The front message is
    // only read when the check fails, that is when there is one.
    EXPECT_TRUE(diagnostics.messages.empty()) << diagnostics.messages.front();
}

// Going over the limit is a warning, not an error: every card is still appended. The 902 in the
// message is CARD_LIMIT + 1 written out, so a change of the constant needs a change of this text.
TEST_F(GedcomReaderTest, WarnsAboutMoreCardsThanTheProgramAddsTo) {
    std::string text = "0 HEAD\n";
    for (int i = 1; i <= cards::CARD_LIMIT + 1; ++i) {
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P /N/\n";
    }
    import(text);
    EXPECT_EQ(cards::cardModel.cardList.count, cards::CARD_LIMIT + 1);
    ASSERT_EQ(diagnostics.messages.size(), 1u) << diagnostics.messages.back();
    EXPECT_NE(diagnostics.messages[0].find("902 cards: the program loads them all"),
              std::string::npos);
}

TEST_F(GedcomReaderTest, AFileOfNoGedcomLinesIsAnError) {
    std::vector<ImportedCard> cards;
    // Calls the reader directly, since import() would count the expected refusal as a failure.
    EXPECT_FALSE(readGedcom("BEGIN:VCARD\nEND:VCARD\n", "in.ged", 0, cards, diagnostics));
    EXPECT_TRUE(diagnostics.failed);
}

} // namespace
