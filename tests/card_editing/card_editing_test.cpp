/*
 * Drives the card form's field editor and the card search with scripted input, then checks the
 * card model, the script and the screen. editCardField and searchCards take their keys and clicks
 * from the headless script while they run, so a test queues the whole dialogue first, in the order
 * of use, and then makes the call. Input that was not asked for stays in the script, and a request
 * on an empty script throws ScriptExhausted; both serve to prove which questions came up. The
 * cards live in the global cardModel, whose current card is the one edited and the one a search
 * leaves on its match.
 */
#include <gtest/gtest.h>

#include "card_editing/card_editing.h"
#include "cards/card_model_state.h"
#include "machine/mouse_driver.h"
#include "main_screen/main_screen.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"

using cards::cardModel;
using cards::PersonCard;

namespace {

class CardEditingTest : public ProgramTest {
  protected:
    // Right-click position inside a value box of the card form.
    static constexpr int ANREDE_X = 150, ANREDE_Y = 62;
    // The points fall inside boxes listed in EachValueBoxOpensItsOwnEditor: y 102, for example,
    // lies between 95 and 110, the box of the name.
    static constexpr int NAME_X = 150, NAME_Y = 102;
    static constexpr int SEX_X = 115, SEX_Y = 122;

    // The pointer must be placed first, because editCardField picks the field from its position.
    // The script must be filled before this call.
    static void editAt(int x, int y) {
        pointAt(x, y);
        card_editing::editCardField();
    }
};

TEST_F(CardEditingTest, EnterWithoutChangeStillAsksAndNoKeepsTheCard) {
    addCard("MUELLER", "HANS");
    cardModel.cardList.current->card.salutation.set("HERR");
    headless::scriptKey(13);   // Enter on the unchanged salutation
    headless::scriptText("n"); // DATEN SPEICHERN? no
    editAt(ANREDE_X, ANREDE_Y);
    EXPECT_EQ(headless::scriptRemaining(), 0u) << "the question was asked";
    EXPECT_EQ(cardModel.cardList.current->card.salutation.text(), "HERR");
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
}

// Ctrl+L empties the input, so the typed text replaces the old one instead of joining it. Small
// letters arrive as capitals: frau is stored as FRAU.
TEST_F(CardEditingTest, AnAcceptedChangeIsStoredAndMarksTheListUnsaved) {
    addCard("MUELLER", "HANS");
    headless::scriptKey(12); // Ctrl+L
    headless::scriptText("frau");
    headless::scriptKey(13);
    headless::scriptText("j");
    editAt(ANREDE_X, ANREDE_Y);
    EXPECT_EQ(cardModel.cardList.current->card.salutation.text(), "FRAU");
    EXPECT_FALSE(cardModel.cardList.cardsSaved);
}

// The sex editor opens on an empty text, so no Ctrl+L is needed. The script runs through three
// openings: X is refused, the empty text is refused, and in the third the 1 is dropped, so Enter
// hands over W.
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
    EXPECT_EQ(cardModel.cardList.current->card.sex.text(), "W");
}

TEST_F(CardEditingTest, AnEmptiedNameIsAskedAgainAndEscapeKeepsTheOldName) {
    addCard("MUELLER", "HANS");
    headless::scriptKey(12);
    headless::scriptKey(13); // empty name: the editor opens again
    headless::scriptKey(27); // Esc keeps the old name
    headless::scriptText("j");
    editAt(NAME_X, NAME_Y);
    EXPECT_EQ(cardModel.cardList.current->card.name.text(), "MUELLER");
}

// A name from a file whose length byte exceeds the field comes back byte for
// byte when Esc ends the editing, also after it was emptied.
TEST_F(CardEditingTest, EscapeKeepsTheOldNameByteForByte) {
    // These 15 letters fill the name field completely, so the length 200 set below is more than
    // the field can hold.
    PersonCard& card = addCard("MUELLERSCHMIDTX")->card;
    card.name.length = 200;
    // Whole records are compared, because the text alone would not show whether the length byte is
    // still 200.
    const auto before = cards::cardToRecord(card);
    headless::scriptKey(12);
    headless::scriptKey(13); // empty name: the editor opens again
    headless::scriptKey(27);
    headless::scriptText("j"); // the emptied name counted as a change
    editAt(NAME_X, NAME_Y);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_EQ(cardToRecord(cardModel.cardList.current->card), before);
}

// A shortened or cleared field leaves nothing of its old text in the record
// (a deleted telephone number cannot be read from the saved file); the bytes
// after the other fields' texts stay as they were read.
TEST_F(CardEditingTest, AnEditedFieldLeavesNothingOfItsOldTextInTheRecord) {
    constexpr int PHONE_X = 150, PHONE_Y = 227;
    // The length byte is at 247 and the 20 text bytes follow at 248 to 267.
    constexpr std::size_t PHONE_OFFSET = 247, PHONE_CAPACITY = 20;
    const char* const newTexts[] = {"030", ""};
    for (const char* newText : newTexts) {
        clearCards(cardModel.cardList);
        PersonCard& card = addCard("MUELLER")->card;
        card.phone.set("0301234567");
        card.remark.set("ALT");
        // ALT occupies characters 0 to 2, so index 10 lies behind the text and has to be written
        // directly.
        card.remark.characters[10] = 'Z'; // left over from an older remark
        cardModel.cardList.cardsSaved = true;
        main_screen::showCard(true);
        headless::scriptKey(12); // Ctrl+L
        headless::scriptText(newText);
        headless::scriptKey(13);
        headless::scriptText("j");
        editAt(PHONE_X, PHONE_Y);
        const auto record = cardToRecord(cardModel.cardList.current->card);
        const std::string_view expected(newText);
        EXPECT_EQ(record[PHONE_OFFSET], expected.size()) << newText;
        for (std::size_t byte = 0; byte < PHONE_CAPACITY; ++byte) {
            // For 030, bytes 0 to 2 hold the digits and 3 to 19 must be zero; the old number had
            // 1234567 at 3 to 9.
            const auto wanted =
                byte < expected.size() ? static_cast<std::uint8_t>(expected[byte]) : 0;
            EXPECT_EQ(record[PHONE_OFFSET + 1 + byte], wanted) << newText << ": byte " << byte;
        }
        EXPECT_EQ(cardModel.cardList.current->card.remark.characters[10], 'Z') << newText;
    }
}

TEST_F(CardEditingTest, LabelsAndTheIdBoxEditNothingAndAskNothing) {
    addCard("MUELLER", "HANS");
    // These points miss the value boxes: x 60 is left of the salutation's box, which starts at
    // 100, x 215 is right of the sex box, which ends at 130, and y 40 is above the topmost box at
    // 50.
    const int places[][2] = {{60, 62}, {215, 122}, {30, 40}};
    for (const auto& place : places) {
        editAt(place[0], place[1]); // the empty script would end the run on any question
        EXPECT_TRUE(cardModel.cardList.cardsSaved) << place[0] << "," << place[1];
    }
}

// A right click anywhere in a value box opens that field's editor at the box's
// corner + (5, 5), on the field's value (the sex on an empty text), after the
// box was blanked.
TEST_F(CardEditingTest, EachValueBoxOpensItsOwnEditor) {
    struct Row {
        int x1;
        int y1;
        int x2;
        int y2;
        int maxLength;
        void (*fill)(PersonCard&);
        const char* shown;
    };
    // The filled values differ from row to row, so an editor opened on a neighbouring field would
    // show the wrong text.
    const Row rows[] = {
        {100, 55, 240, 70, 15, [](PersonCard& c) { c.salutation.set("QA"); }, "QA"},
        {100, 75, 240, 90, 15, [](PersonCard& c) { c.firstName.set("QB"); }, "QB"},
        {100, 95, 240, 110, 15, [](PersonCard& c) { c.name.set("QC"); }, "QC"},
        {100, 115, 130, 130, 1, [](PersonCard& c) { c.sex.set("W"); }, ""},
        {350, 50, 490, 65, 15, [](PersonCard& c) { c.birthName.set("QE"); }, "QE"},
        {390, 70, 490, 85, 10, [](PersonCard& c) { c.bornOn.set("01.02.1903"); }, "01.02.1903"},
        {310, 90, 490, 105, 20, [](PersonCard& c) { c.bornIn.set("QG"); }, "QG"},
        {390, 110, 490, 125, 10, [](PersonCard& c) { c.diedOn.set("04.05.1906"); }, "04.05.1906"},
        {310, 130, 490, 145, 20, [](PersonCard& c) { c.diedIn.set("QI"); }, "QI"},
        {100, 160, 240, 175, 15, [](PersonCard& c) { c.country.set("QJ"); }, "QJ"},
        {285, 160, 340, 175, 5, [](PersonCard& c) { c.postcode.set("12"); }, "12"},
        {100, 180, 340, 195, 27, [](PersonCard& c) { c.town.set("QL"); }, "QL"},
        {100, 200, 340, 215, 27, [](PersonCard& c) { c.street.set("QM"); }, "QM"},
        {100, 220, 280, 235, 20, [](PersonCard& c) { c.phone.set("QN"); }, "QN"},
        {100, 240, 280, 255, 20, [](PersonCard& c) { c.fax.set("QO"); }, "QO"},
        {100, 270, 280, 285, 20, [](PersonCard& c) { c.profession.set("QP"); }, "QP"},
        {350, 270, 490, 285, 15, [](PersonCard& c) { c.title.set("QQ"); }, "QQ"},
        {100, 290, 490, 305, 45, [](PersonCard& c) { c.remark.set("QR"); }, "QR"},
    };
    PersonCard& card = addCard("MUELLER")->card;
    for (const Row& row : rows) {
        row.fill(card);
        main_screen::showCard(true);
        // Two opposite corners show that the border pixels belong to the box, for example (100,
        // 55) and (240, 70) for the salutation.
        const int corners[][2] = {{row.x1, row.y1}, {row.x2, row.y2}};
        for (const auto& corner : corners) {
            pointAt(corner[0], corner[1]);
            // With nothing scripted, the editor's first request for input throws. That proves the
            // click opened an editor, and it leaves the screen as drawn for the input.
            EXPECT_THROW(card_editing::editCardField(), headless::ScriptExhausted)
                << row.x1 << "," << row.y1;
            const std::string shown = std::string(row.shown) + "  ";
            EXPECT_TRUE(screen_reading::textAt(row.x1 + 5, row.y1 + 5, shown, 7))
                << row.x1 << "," << row.y1;
            // The number at (520, 466) counts the characters still free, right aligned in three
            // places: 15 - 2 = 13 for QA, 10 - 10 = 0 for a full date.
            const std::string remaining =
                std::to_string(row.maxLength - static_cast<int>(std::string(row.shown).size()));
            EXPECT_TRUE(screen_reading::textAt(
                520, 466, std::string(3 - remaining.size(), ' ') + remaining, 7))
                << row.x1 << "," << row.y1;
            // The checked area is one pixel smaller on each side, which leaves out the border
            // pixels.
            EXPECT_EQ(
                screen_reading::countColour(row.x1 + 1, row.y1 + 1, row.x2 - 1, row.y2 - 1, 9), 0)
                << "the box is blanked: " << row.x1 << "," << row.y1;
        }
    }
}

// Five cards with ids 1 to 5, of which 3, 4 and 5 contain FERN. In card 4 it is in the phone, so a
// search has to pass from 3 to 5.
class CardSearchTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        addCard("EINS");
        addCard("ZWEI");
        addCard("DREI")->card.remark.set("SIEHT GERN FERN");
        addCard("VIER")->card.phone.set("FERN 123");
        addCard("FUENF")->card.street.set("FERNWEG 5");
        // addCard left the fifth card current; starting there, a match on card 5 would look the
        // same as no movement.
        cardModel.cardList.current = cardModel.cardList.first;
    }
    static void typeSearch(std::string_view text) {
        headless::scriptText(text);
        headless::scriptKey(13);
    }
    static void clickWeiter() { headless::scriptClick(280, 400); }
    static void clickFertig() { headless::scriptClick(400, 400); }
};

// The comparison distinguishes capitals, so fern finds FERN only because the input turns it into
// capitals. The empty script at the end shows that the dialog was still open on card 5 to take the
// second click.
TEST_F(CardSearchTest, WeiterWalksTheMatchesInTheSearchedFieldsOnly) {
    typeSearch("fern");
    clickWeiter(); // from the third card (remark) to the fifth (street); the phone is not searched
    clickWeiter(); // no further match: the dialog closes
    card_editing::searchCards();
    EXPECT_EQ(cardModel.cardList.current->card.id, 5);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(CardSearchTest, FertigAndEscapeStopAtTheShownMatch) {
    typeSearch("FERN");
    clickFertig();
    card_editing::searchCards();
    EXPECT_EQ(cardModel.cardList.current->card.id, 3);
    // Card 3 is still current here; without this step the second check would pass even if the
    // search moved nothing.
    cardModel.cardList.current = cardModel.cardList.first;
    typeSearch("FERN");
    headless::scriptKey(27);
    card_editing::searchCards();
    EXPECT_EQ(cardModel.cardList.current->card.id, 3);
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
        PersonCard& second = cardModel.cardList.first->next->card;
        const PersonCard saved = second;
        // set keeps the text as given, so xqx stays in small letters here, unlike typed input.
        c.fill(second);
        cardModel.cardList.current = cardModel.cardList.first;
        typeSearch("XQX");
        // A match opens the dialog, which needs a click to close. Without a match the click would
        // stay queued and become input of the next case.
        if (c.found) {
            clickFertig();
        }
        card_editing::searchCards();
        EXPECT_EQ(cardModel.cardList.current->card.id, c.found ? 2 : 1) << "row " << row;
        // Restoring the whole card leaves the text in one field at a time; otherwise the name from
        // the first row would make the fax row match.
        second = saved;
        ++row;
    }
}

TEST_F(CardSearchTest, TooFewCardsAreRefusedAndThePointerStaysOffTheEdgesAfterwards) {
    clearCards(cardModel.cardList);
    addCard("ALLEIN");
    // One card is too few, so the message appears instead of the input for the search text, and no
    // key is scripted.
    card_editing::searchCards();
    int x = 0;
    int y = 0;
    EXPECT_TRUE(
        screen_reading::findText(0, 462, 498, 472, "FEHLER: KEINE ODER ZUWENIG DATEN..", 0, x, y));

    addCard("ZWEITE");
    headless::scriptKey(27);
    card_editing::searchCards();
    // Position (0, 0) is reported as (1, 1): the pointer is held one pixel away from the left and
    // top edges.
    pointAt(0, 0);
    EXPECT_EQ(machine::mousePositionX(), 1);
    EXPECT_EQ(machine::mousePositionY(), 1);
}

} // namespace
