/*
 * Checks how CSV text becomes cards and how cards become CSV text again. On the way in, readCsv
 * appends to the caller's card vector and reports through a Diagnostics object, so most tests
 * start both afresh for each text, while the linking test passes one pair through two calls. On
 * the way out, a card list is turned into exported cards and csvOf writes them with either
 * delimiter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/card_columns.h"
#include "converter/csv_table.h"

namespace {

using namespace converter;

struct CellCase {
    std::string text;
    char delimiter;
    // Index into the card's values, such as TOWN, and not the column's position in the text.
    std::size_t field;
    std::string value;
};

// Reads the case's text and checks the value of its one card's field.
void expectCell(const CellCase& c) {
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining cases
    // still run. The size check that follows keeps cards[0] from being read when there is no card.
    ASSERT_TRUE(readCsv(c.text, "in.csv", 0, c.delimiter, cards, diagnostics)) << c.text;
    ASSERT_EQ(cards.size(), 1u) << c.text;
    EXPECT_EQ(cards[0].values[c.field], c.value) << c.text;
}

// Header names match without regard to case or surrounding blanks, and in any column order. A
// column of an unknown name, NOTIZ, does not fail the read, and the last row needs no line end.
TEST(ReadCsv, TakesQuotedAndPlainCellsIntoTheirFields) {
    const CellCase cases[] = {
        {"NAME,ORT\r\nM\xC3\xBCller,Berlin\r\n", ',', TOWN, "Berlin"},
        {"name , Ort\nA,B\n", ',', TOWN, "B"},
        {"ORT,NAME\nBerlin,A\n", ',', TOWN, "Berlin"},
        {"NAME,REM\nA,\"eins, zwei\"\n", ',', REMARK, "eins, zwei"},
        {"NAME,REM\nA,\"er sagte \"\"ja\"\"\"\n", ',', REMARK, "er sagte \"ja\""},
        {"NAME,REM\nA,\"zwei\r\nZeilen\"\n", ',', REMARK, "zwei\r\nZeilen"},
        {"NAME;REM\nA;eins, zwei\n", ';', REMARK, "eins, zwei"},
        {"NAME,REM,TELEFON\nA,,\n", ',', REMARK, ""},
        {"NAME,NOTIZ\nA,x\n", ',', NAME, "A"},
        {"NAME,ORT\nA,Berlin", ',', TOWN, "Berlin"},
    };
    for (const CellCase& c : cases) {
        expectCell(c);
    }
}

// A long row is read many bytes at a time: its cells come out the same
// wherever a delimiter, a quoted cell or a carriage return inside a cell
// stands in it.
TEST(ReadCsv, ReadsLongRowsCellByCellWhereverTheirSignsStand) {
    // Each step moves the later delimiters and quotes one byte on, from an empty first cell up to
    // one of 39 bytes.
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string padding(length, 'x');
        const CellCase cases[] = {
            {"NAME;ORT;REM\r\n" + padding + ";BERLIN;" + padding + "\r\n", ';', TOWN, "BERLIN"},
            {"NAME;ORT;REM\r\n" + padding + ";\"B;ERLIN\";" + padding + "\r\n", ';', TOWN,
             "B;ERLIN"},
            {"NAME;REM;ORT\r\n" + padding + ";\"A\r\nB\";" + padding + "\n", ';', REMARK, "A\r\nB"},
            {"NAME;REM;ORT\r\n" + padding + ";" + padding + ";ULM", ';', TOWN, "ULM"},
        };
        for (const CellCase& c : cases) {
            expectCell(c);
            // The same text is read again for its first column, which is NAME in all four cases,
            // so the cell before the sign must come out whole too.
            expectCell({c.text, c.delimiter, NAME, padding});
        }
    }
}

TEST(ReadCsv, KeysRowsByIdOrByNumberAndLinksTheirSlots) {
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    ASSERT_TRUE(
        readCsv("ID,NAME,PARTNER,KIND\n7,A,9,\n9,B,7,\n", "a.csv", 3, ',', cards, diagnostics));
    // This table has no ID column, so its rows count from 1: C is 1, D is 2, and D's VATER 1 means
    // C. The cards join those of the first table, which puts C at index 2 and D at index 3.
    ASSERT_TRUE(readCsv("NAME,VATER\nC,\nD,1\n", "b.csv", 4, ',', cards, diagnostics));
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].key, csvKeyOf(3, "7"));
    // The empty KIND cell makes no link, so PARTNER is the single one.
    ASSERT_EQ(cards[0].links.size(), 1u);
    EXPECT_EQ(cards[0].links[0].kind, LinkKind::PARTNER);
    EXPECT_EQ(cards[0].links[0].target, csvKeyOf(3, "9"));
    EXPECT_EQ(cards[2].key, csvKeyOf(4, "1"));
    EXPECT_EQ(cards[3].links[0].kind, LinkKind::FATHER);
    EXPECT_EQ(cards[3].links[0].target, csvKeyOf(4, "1"));
    EXPECT_TRUE(cards[3].linksAreSlots);
    EXPECT_EQ(cards[3].place.line, 3);
}

struct FaultCase {
    std::string text;
    char delimiter;
    std::string message;
};

TEST(ReadCsv, RefusesBrokenTablesNamingTheLine) {
    const FaultCase cases[] = {
        {"NAME,ORT\nA,B\nC\n", ',', "in.csv:3: error: row has 1 fields, the header 2"},
        {"NAME,ORT\nA,B,C\n", ',', "in.csv:2: error: row has 3 fields, the header 2"},
        {"NAME,REM\nA,\"open\nB,C\n", ',', "in.csv:2: error: quote opened here is never closed"},
        {"NAME,REM\nA,\"closed\"x\n", ',', "in.csv:2: error: text after a closing quote"},
        {"NAME,NAME\nA,B\n", ',', "in.csv:1: error: column NAME appears twice"},
        {"Vorname;Name\nA;B\n", ',',
         "in.csv:1: error: the header names no card field (ID, ANREDE, VORNAME, NAME, ...); is "
         "the delimiter another than ','? (--delimiter)"},
    };
    for (const FaultCase& c : cases) {
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        EXPECT_FALSE(readCsv(c.text, "in.csv", 0, c.delimiter, cards, diagnostics)) << c.text;
        ASSERT_FALSE(diagnostics.messages.empty()) << c.text;
        EXPECT_EQ(diagnostics.messages.back(), c.message) << c.text;
    }
}

TEST(CsvOf, QuotesOnlyWhereACellNeedsIt) {
    cards::PersonCard card;
    card.id = 1;
    card.fillRelations(1);
    // The byte 9A is the card's own code for Ü and must come out as the UTF-8 bytes C3 9C.
    card.name.set("M\x9ALLER");
    card.town.set("BAD HOMBURG; TAUNUS");
    card.remark.set(" \"X\" ");
    cards::CardList list;
    ASSERT_TRUE(cards::appendCard(list, card));
    Diagnostics diagnostics;
    const std::vector<ExportedCard> cards = exportedCardsOf(list, {"a.adr", 0}, diagnostics);
    const std::string comma = csvOf(cards, ',');
    const std::string semicolon = csvOf(cards, ';');
    // Both tables are finished strings by now, so the checks below no longer need the list.
    cards::clearCards(list);
    EXPECT_NE(comma.find("\r\n1,,,M\xC3\x9CLLER,"), std::string::npos);
    EXPECT_NE(comma.find(",BAD HOMBURG; TAUNUS,"), std::string::npos);
    EXPECT_NE(comma.find(",\" \"\"X\"\" \","), std::string::npos);
    // The semicolon in the town forces quotes here, while the comma table leaves the same town
    // plain.
    EXPECT_NE(semicolon.find(";\"BAD HOMBURG; TAUNUS\";"), std::string::npos);
    EXPECT_TRUE(comma.starts_with("ID,ANREDE,VORNAME,NAME,GESCHL,"));
    EXPECT_TRUE(comma.ends_with(",,,,\r\n"));
}

} // namespace
