/*
 * Drives the editing of a card field and the card search with scripted input. Each test first
 * queues the keys, texts and clicks, then calls the program function that uses them up, and at
 * last looks at the card list, the screen or the mouse position. The script has to be complete
 * before the call, and in the order in which the program asks.
 */
#include <gtest/gtest.h>

#include "editing/card_editing.h"
#include "machine/mouse_driver.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"

namespace {

class CardEditingTest : public ProgramTest {
  protected:
    // Right-click position inside a value box of the card form.
    static constexpr int ANREDE_X = 150, ANREDE_Y = 62;
    static constexpr int NAME_X = 150, NAME_Y = 102;
    static constexpr int SEX_X = 115, SEX_Y = 122;

    // The pointer has to be placed first: editCardField takes no argument and finds the field by
    // the pointer's position.
    static void editAt(int x, int y) {
        pointAt(x, y);
        editCardField();
    }
};

TEST_F(CardEditingTest, EnterWithoutChangeStillAsksAndNoKeepsTheCard) {
    addCard("MUELLER", "HANS");
    cardList.current->card.salutation.set("HERR");
    headless::scriptKey(13);   // Enter on the unchanged salutation
    headless::scriptText("n"); // DATEN SPEICHERN? no
    editAt(ANREDE_X, ANREDE_Y);
    // Nothing left in the script shows that the "n" was taken, hence that the question came even
    // without a change.
    EXPECT_EQ(headless::scriptRemaining(), 0u) << "the question was asked";
    EXPECT_EQ(cardList.current->card.salutation.text(), "HERR");
    EXPECT_TRUE(cardList.cardsSaved);
}

TEST_F(CardEditingTest, AnAcceptedChangeIsStoredAndMarksTheListUnsaved) {
    addCard("MUELLER", "HANS");
    // Ctrl+L empties the input, as the test with the emptied name shows. The text typed in small
    // letters is stored in capitals, and "j" is the yes to the question.
    headless::scriptKey(12); // Ctrl+L
    headless::scriptText("frau");
    headless::scriptKey(13);
    headless::scriptText("j");
    editAt(ANREDE_X, ANREDE_Y);
    EXPECT_EQ(cardList.current->card.salutation.text(), "FRAU");
    EXPECT_FALSE(cardList.cardsSaved);
}

TEST_F(CardEditingTest, SexIsAskedAgainUntilMOrW) {
    addCard("MUELLER", "HANS", "M");
    headless::scriptText("x");
    headless::scriptKey(13);   // X is accepted by the editor but asked again
    headless::scriptKey(13);   // so is an empty input
    headless::scriptText("1"); // digits cannot be typed there
    headless::scriptText("w");
    headless::scriptKey(13);
    headless::scriptText("j");
    editAt(SEX_X, SEX_Y);
    EXPECT_EQ(cardList.current->card.sex.text(), "W");
}

TEST_F(CardEditingTest, AnEmptiedNameIsAskedAgainAndEscapeKeepsTheOldName) {
    addCard("MUELLER", "HANS");
    headless::scriptKey(12);
    headless::scriptKey(13); // empty name: the editor opens again
    headless::scriptKey(27); // Esc keeps the old name
    // Even a yes after Esc leaves the old name in the card.
    headless::scriptText("j");
    editAt(NAME_X, NAME_Y);
    EXPECT_EQ(cardList.current->card.name.text(), "MUELLER");
}

TEST_F(CardEditingTest, LabelsAndTheIdBoxEditNothingAndAskNothing) {
    addCard("MUELLER", "HANS");
    // The first two places lie in the rows of the salutation and sex boxes, y 62 and 122, but
    // beside the boxes themselves.
    const int places[][2] = {{60, 62}, {215, 122}, {30, 40}};
    for (const auto& place : places) {
        editAt(place[0], place[1]); // the empty script would end the run on any question
        EXPECT_TRUE(cardList.cardsSaved) << place[0] << "," << place[1];
    }
}

// Five cards with the ids 1 to 5 in the order they are added. FERN stands in the remark of card 3,
// the phone of card 4 and the street of card 5, so card 4 shows whether a field is searched that
// should not be.
class CardSearchTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        addCard("EINS");
        addCard("ZWEI");
        addCard("DREI")->card.remark.set("SIEHT GERN FERN");
        addCard("VIER")->card.phone.set("FERN 123");
        addCard("FUENF")->card.street.set("FERNWEG 5");
        // A search reports its match through the current card, so the tests start from card 1,
        // which holds no match.
        cardList.current = cardList.first;
    }
    static void typeSearch(std::string_view text) {
        headless::scriptText(text);
        headless::scriptKey(13);
    }
    // Both clicks aim at fixed places on the search dialog and must follow its layout.
    static void clickWeiter() { headless::scriptClick(280, 400); }
    static void clickFertig() { headless::scriptClick(400, 400); }
};

TEST_F(CardSearchTest, WeiterWalksTheMatchesInTheSearchedFieldsOnly) {
    typeSearch("fern");
    clickWeiter(); // from the third card (remark) to the fifth (street); the phone is not searched
    clickWeiter(); // no further match: the dialog closes
    searchCards();
    // The last match stays current after a search for the next one finds none.
    EXPECT_EQ(cardList.current->card.id, 5);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(CardSearchTest, FertigAndEscapeStopAtTheShownMatch) {
    typeSearch("FERN");
    clickFertig();
    searchCards();
    EXPECT_EQ(cardList.current->card.id, 3);
    cardList.current = cardList.first;
    typeSearch("FERN");
    headless::scriptKey(27);
    searchCards();
    EXPECT_EQ(cardList.current->card.id, 3);
}

TEST_F(CardSearchTest, EachSearchedFieldIsFound) {
    struct Case {
        void (*fill)(PersonCard&);
        bool found;
    };
    const Case cases[] = {
        {[](PersonCard& c) { c.name.set("XQX"); }, true},
        {[](PersonCard& c) { c.birthName.set("XQX"); }, true},
        {[](PersonCard& c) { c.firstName.set("XQX"); }, true},
        {[](PersonCard& c) { c.remark.set("AXQXA"); }, true},
        {[](PersonCard& c) { c.bornIn.set("XQX"); }, true},
        {[](PersonCard& c) { c.town.set("XQX"); }, true},
        {[](PersonCard& c) { c.street.set("XQX"); }, true},
        {[](PersonCard& c) { c.fax.set("XQX"); }, false},
        {[](PersonCard& c) { c.title.set("XQX"); }, false},
        {[](PersonCard& c) { c.name.set("xqx"); }, false}, // capitals and small letters differ
    };
    int row = 0;
    for (const Case& c : cases) {
        PersonCard& second = cardList.first->next->card;
        // The card is put back at the end of each row; otherwise an earlier XQX would make the
        // later rows find it too.
        const PersonCard saved = second;
        c.fill(second);
        cardList.current = cardList.first;
        typeSearch("XQX");
        // Without a match there is nothing to click away, and a queued click would be left over
        // for the next row.
        if (c.found) {
            clickFertig();
        }
        searchCards();
        EXPECT_EQ(cardList.current->card.id, c.found ? 2 : 1) << "row " << row;
        second = saved;
        ++row;
    }
}

TEST_F(CardSearchTest, TooFewCardsAreRefusedAndThePointerStaysOffTheEdgesAfterwards) {
    clearCards();
    addCard("ALLEIN");
    searchCards();
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen::findText(0, 462, 498, 472, "FEHLER: KEINE ODER ZUWENIG DATEN..", 0, x, y));

    addCard("ZWEITE");
    // Two cards are enough for the search to start, so this time it needs a key to end it.
    headless::scriptKey(27);
    searchCards();
    // Asking for the corner 0, 0 gives 1, 1, as the pointer is held one step inside the edge.
    pointAt(0, 0);
    EXPECT_EQ(machine::mousePositionX(), 1);
    EXPECT_EQ(machine::mousePositionY(), 1);
}

} // namespace
