/*
 * Checks which cards a list takes in and in what order the two sorts leave them. A test fills the
 * global card list, lets buildSelection gather the matching cards into listState.selection, may
 * sort that selection, and compares it with an expected order. The sorts are held to an exchange
 * procedure that exchanges equal keys too, so the place of ties is part of the result and a stable
 * sort would fail here.
 */
#include "lists/selection.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"
#include "lists/list_state.h"
#include "shell/program_start.h"

using cards::cardModel;
using cards::clearCards;
using cards::ListKind;
using cards::PersonCard;
using lists::buildSelection;
using lists::listState;
using lists::sortSelectionByName;

namespace {

// Cards, filter and selection are global, so the state is reset before a test as well as after it.
class SelectionTest : public ::testing::Test {
  protected:
    void SetUp() override { shell::resetProgramState(); }
    void TearDown() override { shell::resetProgramState(); }

    static void addCard(std::string_view name, std::string_view bornOn = "",
                        std::string_view phone = "") {
        PersonCard card;
        // Ids run from 1 in the order of adding, since the count is read before the card is
        // appended.
        card.id = static_cast<std::int16_t>(cardModel.cardList.count + 1);
        card.fillRelations(card.id);
        card.name.set(name);
        card.bornOn.set(bornOn);
        card.phone.set(phone);
        appendCard(cardModel.cardList, card);
    }

    // The names (or birth dates) of the selection in its order, comma separated.
    static std::string selectedNames() {
        std::string names;
        for (int i = 0; i < lists::listState.selection.selectedCount; ++i) {
            names += (i > 0 ? "," : "") +
                     std::string(lists::listState.selection.entries[i]->card.name.text());
        }
        return names;
    }
};

// The address list takes every card, the phone list needs a phone number (B and C) and the
// birthday list a birth date (C). Each build replaces the earlier selection.
TEST_F(SelectionTest, TheSelectionKeepsCardListOrderAndGrowsWithTheList) {
    addCard("B", "", "1");
    addCard("A");
    addCard("C", "01.01.1990", "2");
    buildSelection(ListKind::address);
    EXPECT_EQ(selectedNames(), "B,A,C");
    buildSelection(ListKind::phone);
    EXPECT_EQ(selectedNames(), "B,C");
    buildSelection(ListKind::birthday);
    EXPECT_EQ(selectedNames(), "C");

    for (int i = 0; i < 1200; ++i) {
        addCard("X");
    }
    buildSelection(ListKind::address);
    EXPECT_EQ(lists::listState.selection.selectedCount, 1203)
        << "more cards than the new-card limit are listed";
}

TEST_F(SelectionTest, TheActiveFilterReadsItsAgeLimitsAndClearingKeepsItOn) {
    // On this day ALT is 50 and JUNG 10, so a lower limit of 18 leaves ALT alone. OHNE, without a
    // birth date, behaves as age 0: it fails that limit but passes an upper limit of 0.
    cardModel.today = {10, 5, 2000};
    addCard("ALT", "01.01.1950");
    addCard("JUNG", "01.01.1990");
    addCard("OHNE");
    lists::listState.filter.active = true;
    lists::listState.filter.ageFrom = "18";
    buildSelection(ListKind::address);
    EXPECT_EQ(selectedNames(), "ALT");
    // With 18 still in force, no card could also pass an upper limit of 0.
    lists::listState.filter.ageFrom = "";
    lists::listState.filter.ageTo = "X";
    buildSelection(ListKind::address);
    EXPECT_EQ(selectedNames(), "OHNE") << "a limit that is no number counts as 0";
    lists::clearFilterSettings();
    EXPECT_TRUE(lists::listState.filter.active);
    EXPECT_TRUE(lists::listState.filter.ageTo.empty());
    buildSelection(ListKind::address);
    EXPECT_EQ(selectedNames(), "ALT,JUNG,OHNE");
    cardModel.today = {};
}

// The result is false only if the first name is strictly smaller within four characters. SCHMIDT
// and SCHMITZ share SCHM and so count as out of order both ways. In a signed char 0x99 and 0x9A
// would be negative and come before the letters.
TEST_F(SelectionTest, NamesCompareByTheirFirstFourCharactersAsUnsignedBytes) {
    PersonCard a;
    PersonCard b;
    struct Case {
        const char* earlier;
        const char* later;
        bool exchanged;
    };
    const Case cases[] = {
        {"MEIER", "M\x9ALLER", false}, {"ZANDER", "\x99STERLE", false},
        {"SCHMIDT", "SCHMITZ", true},  {"SCHMITZ", "SCHMIDT", true},
        {"NEY", "NEYER", false},       {"NEYER", "NEY", true},
        {"NEY", "NEY", true},          {"", "A", false},
        {"AB", "A B", true},           {"MUELLER", "MEIER", true},
    };
    for (const Case& c : cases) {
        a.name.set(c.earlier);
        b.name.set(c.later);
        EXPECT_EQ(lists::namesOutOfOrder(a, b), c.exchanged) << c.earlier << " / " << c.later;
    }
}

// Worked out by hand, pass by pass: equal keys are exchanged too.
TEST_F(SelectionTest, TheNameSortEndsTiesInTheOrderOfTheExchangeProcedure) {
    struct Case {
        std::vector<const char*> names;
        const char* sorted;
    };
    // In the first case all keys are SCHM: pass one carries SCHMALZ to the front, giving SCHMALZ,
    // SCHMIDT, SCHMITZ, and pass two exchanges the last two. Equal keys alone end reversed, but
    // not with other names among them: in the third case SCHMITZ stays ahead of SCHMALZ.
    const Case cases[] = {
        {{"SCHMIDT", "SCHMITZ", "SCHMALZ"}, "SCHMALZ,SCHMITZ,SCHMIDT"},
        {{"SCHMIDT", "SCHMITZ", "SCHMALZ", "SCHMOLL"}, "SCHMOLL,SCHMALZ,SCHMITZ,SCHMIDT"},
        {{"SCHMIDT", "MEIER", "SCHMITZ", "ADAM", "SCHMALZ"}, "ADAM,MEIER,SCHMITZ,SCHMALZ,SCHMIDT"},
        {{"B"}, "B"},
    };
    for (const Case& c : cases) {
        clearCards(cardModel.cardList);
        for (const char* name : c.names) {
            addCard(name);
        }
        buildSelection(ListKind::address);
        sortSelectionByName();
        EXPECT_EQ(selectedNames(), c.sorted);
    }
}

// The year plays no part: NEU, born later than ALT, comes first by its day and month.
TEST_F(SelectionTest, TheBirthdaySortOrdersByDayAndMonthAndEndsTiesByTheProcedure) {
    addCard("ALT", "31.12.1950");
    addCard("NEU", "01.01.1990");
    addCard("MITTE", "15.06.1970");
    addCard("HEILIG1", "24.12.1950");
    addCard("HEILIG2", "24.12.1980");
    buildSelection(ListKind::birthday);
    lists::sortSelectionByBirthday();
    EXPECT_EQ(selectedNames(), "NEU,MITTE,HEILIG2,HEILIG1,ALT");
    PersonCard dated;
    dated.bornOn.set("01.01.1990");
    const PersonCard undated;
    // An undated card belongs behind a dated one, and two undated cards tie, which counts as out
    // of order.
    EXPECT_TRUE(lists::birthdaysOutOfOrder(undated, dated));
    EXPECT_FALSE(lists::birthdaysOutOfOrder(dated, undated));
    EXPECT_TRUE(lists::birthdaysOutOfOrder(undated, undated));
}

// The exchange sort exactly as the procedure is written, on entry indexes.
std::vector<int> literalExchangeSort(std::vector<int> entries, const std::vector<int>& keys) {
    const std::size_t n = entries.size();
    for (std::size_t i = 2; i <= n; ++i) {
        for (std::size_t j = n; j >= i; --j) {
            if (keys[entries[j - 2]] >= keys[entries[j - 1]]) {
                std::swap(entries[j - 2], entries[j - 1]);
            }
        }
    }
    return entries;
}

// The sort keeps the entry that moves down a pass in a register; over many
// random selections with many equal keys it ends exactly as the procedure.
TEST_F(SelectionTest, TheSortGivesTheLiteralProceduresOrderOnRandomSelections) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        clearCards(cardModel.cardList);
        const int n = std::uniform_int_distribution<int>(0, 40)(random);
        const int distinct = std::uniform_int_distribution<int>(1, 6)(random);
        std::vector<int> keys;
        for (int i = 0; i < n; ++i) {
            const int key = std::uniform_int_distribution<int>(0, distinct - 1)(random);
            keys.push_back(key);
            // The key fills the four compared characters, as in CCCC7 for key 2 and card 7; the
            // number tells equal cards apart without touching the order.
            addCard(std::string(4, static_cast<char>('A' + key)) + std::to_string(i));
        }
        buildSelection(ListKind::address);
        sortSelectionByName();
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        std::string expected;
        for (const int entry : literalExchangeSort(order, keys)) {
            expected += (expected.empty() ? "" : ",") +
                        std::string(4, static_cast<char>('A' + keys[entry])) +
                        std::to_string(entry);
        }
        ASSERT_EQ(selectedNames(), expected) << "round " << round;
    }
}

// Over names of every kind of character (blanks, digits, capitals, small
// letters from a file, umlauts, bytes above 127, names shorter than four) the
// sort ends exactly as the procedure does with the name order's own test.
TEST_F(SelectionTest, TheNameSortFollowsTheNameOrderForEveryKindOfCharacter) {
    const std::string alphabet = std::string(" 0AMZa\x8E\x99\x9A\xE1\xFF", 11);
    std::mt19937 random(1990);
    for (int round = 0; round < 200; ++round) {
        clearCards(cardModel.cardList);
        const int n = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < n; ++i) {
            // Up to five characters, one more than is compared, so different names can tie; empty
            // names occur too.
            std::string name(std::uniform_int_distribution<std::size_t>(0, 5)(random), ' ');
            for (char& c : name) {
                c = alphabet[std::uniform_int_distribution<std::size_t>(0, 10)(random)];
            }
            addCard(name);
        }
        buildSelection(ListKind::address);
        std::vector<cards::CardNode*> expected = lists::listState.selection.entries;
        // The same procedure counted from 0. For an empty selection the inner loop is not reached,
        // where size() - 1 would wrap.
        for (std::size_t pass = 1; pass < expected.size(); ++pass) {
            for (std::size_t j = expected.size() - 1; j >= pass; --j) {
                if (lists::namesOutOfOrder(expected[j - 1]->card, expected[j]->card)) {
                    std::swap(expected[j - 1], expected[j]);
                }
            }
        }
        sortSelectionByName();
        ASSERT_EQ(lists::listState.selection.entries, expected)
            << "round " << round << ": " << selectedNames();
    }
}

// Byte values decide, not the German alphabet: the blank (0x20) lies below E, and Z (0x5A) below
// 0x8E and 0x99.
TEST_F(SelectionTest, CapitalsComeBeforeTheUmlautsAndABlankBeforeAnyLetter) {
    for (const char* name : {"\x99STERLE", "ZANDER", "\x8ERGER", "M\x9ALLER", "MEIER", "M ULLER"}) {
        addCard(name);
    }
    buildSelection(ListKind::address);
    sortSelectionByName();
    EXPECT_EQ(selectedNames(), "M ULLER,MEIER,M\x9ALLER,ZANDER,\x8ERGER,\x99STERLE");
}

} // namespace
