/*
 * Drives the main screen's command loop on the headless machine and checks the outcome: the
 * current card, the window that waits for input, the text on the screen or the request to quit.
 * Most tests put cards in the shared card model, queue clicks, keys and waits as a script, and let
 * dispatchScript run commands until the script is used up. A few call a navigation command
 * directly with the pointer already placed. The card list, the start settings, the host's buttons
 * and its quit request are shared state, so cases that change them put them back or build them
 * anew before the next one.
 */
#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "common/start_settings.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "main_screen/command_reader.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

using common::startSettings;

namespace {

// Adds to the program fixture what the loop tests share: a numbered set of cards, the id of the
// current card as the result to compare, and a runner for the queued script.
class CommandLoopTest : public ProgramTest {
  protected:
    // Makes the cards KARTE1, KARTE2 and so on, then looks up the starting card by its id, so the
    // start does not depend on which card addCard leaves current. The tests count on ids that run
    // from 1 in the order of adding, also after the list was cleared.
    void addCards(int count, int currentId) {
        for (int i = 0; i < count; ++i) {
            addCard("KARTE" + std::to_string(i + 1));
        }
        cards::cardModel.cardList.current =
            cards::findCard(cards::cardModel.cardList, static_cast<std::int16_t>(currentId));
    }
    // Gives 0 when no card is current, so an unexpected empty selection fails a comparison with
    // ids from 1 up instead of reading through a null pointer.
    static int currentId() {
        return cards::cardModel.cardList.current == nullptr
                   ? 0
                   : cards::cardModel.cardList.current->card.id;
    }
    // Dispatches commands until the script has been delivered.
    static void dispatchScript() {
        // Runs at least one command when anything is queued and none when the script is empty.
        // ScriptExhausted is not caught here: a dialog that wants more input than was queued
        // throws through to the test, which can read the place from it. The loop does not look at
        // quitRequested either, so a quit shows only in that flag.
        while (headless::scriptRemaining() > 0) {
            shell::dispatchCommand();
        }
    }
};

// Needs no program fixture, since the result follows from the card count and the height alone.
TEST(PositionForHeight, ScalesTheTrackTo255Pixels) {
    struct Case {
        int count;
        int y;
        int expected;
    };
    // The rows fit count x (y - 45) / 255, rounded down and kept between 1 and count. For 10
    // cards, y 96 gives 10 x 51 / 255 = 2, while y 70 gives 250 / 255 = 0, raised to 1. The track
    // goes on below y 300, so 901 cards at y 309 give 932, cut to 901. With 900 cards at y 177 the
    // product is 118800, more than 16 bits hold.
    const Case cases[] = {
        {10, 46, 1},     {10, 70, 1},     {10, 71, 1}, {10, 96, 2}, {10, 299, 9}, {10, 300, 10},
        {10, 309, 10},   {10, 45, 1},     {10, 0, 1},  {1, 300, 1}, {255, 46, 1}, {255, 47, 2},
        {900, 177, 465}, {901, 309, 901}, {2, 172, 1}, {2, 299, 1}, {2, 300, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::positionForHeight(c.count, c.y), c.expected)
            << c.count << " cards, y " << c.y;
    }
}

// Each row starts from a chosen card of five and sends one input. The rows at the first and last
// card check that stepping stops there and does not wrap round.
TEST_F(CommandLoopTest, NavigationKeysAndIconsMoveTheCurrentCard) {
    struct Case {
        const char* name;
        int startId;
        int key; // scan code of an extended key, or -1 for a click
        int x;
        int y;
        int expectedId;
    };
    // The track rows use the same scale as above: at y 150 five cards give 5 x 105 / 255 = 2. At y
    // 45 the pointer is just above the track, so the click steps back from 3 to 2 instead of
    // jumping to card 1.
    const Case cases[] = {
        {"up", 3, machine::SCAN_UP, 0, 0, 2},
        {"up on the first", 1, machine::SCAN_UP, 0, 0, 1},
        {"down", 3, machine::SCAN_DOWN, 0, 0, 4},
        {"down on the last", 5, machine::SCAN_DOWN, 0, 0, 5},
        {"home", 4, machine::SCAN_HOME, 0, 0, 1},
        {"end", 2, machine::SCAN_END, 0, 0, 5},
        {"LEFT icon", 3, -1, 560, 40, 2},
        {"RIGHT icon", 3, -1, 615, 60, 4},
        {"START icon", 4, -1, 570, 85, 1},
        {"STOP icon", 2, -1, 600, 75, 5},
        {"page down does nothing", 3, machine::SCAN_PAGE_DOWN, 0, 0, 3},
        {"page up does nothing", 3, machine::SCAN_PAGE_UP, 0, 0, 3},
        {"F10 does nothing", 3, machine::SCAN_F10, 0, 0, 3},
        {"left does nothing", 3, machine::SCAN_LEFT, 0, 0, 3},
        {"right does nothing", 3, machine::SCAN_RIGHT, 0, 0, 3},
        {"track top", 3, -1, 525, 46, 1},
        {"track bottom", 3, -1, 510, 300, 5},
        {"track middle", 1, -1, 540, 150, 2},
        {"upper arrow area ends at y 45", 3, -1, 525, 45, 2},
    };
    for (const Case& c : cases) {
        // The list is built anew for each row, so that the ids are 1 to 5 again and the row before
        // has no influence.
        cards::clearCards(cards::cardModel.cardList);
        addCards(5, c.startId);
        if (c.key >= 0) {
            headless::scriptExtendedKey(static_cast<std::uint8_t>(c.key));
        } else {
            headless::scriptClick(c.x, c.y);
        }
        dispatchScript();
        EXPECT_EQ(currentId(), c.expectedId) << c.name;
    }
}

// Card 4 of 7 is current; its relation slots name the cards 1, 2, 3, 5 and 6.
class NavigationTargetTest : public CommandLoopTest {
  protected:
    // The base set-up has to come first, as the cards are added to the state it prepares. Only
    // card 4 gets relations, and none of them names card 4 itself, so a click that hits a target
    // always leaves it and a miss shows as 4.
    void SetUp() override {
        CommandLoopTest::SetUp();
        addCards(7, 4);
        cards::PersonCard& card = cards::cardModel.cardList.current->card;
        card.setRelation(cards::RelationKind::partner, 1);
        card.setRelation(cards::RelationKind::sibling, 2);
        card.setRelation(cards::RelationKind::child, 3);
        card.setRelation(cards::RelationKind::father, 5);
        card.setRelation(cards::RelationKind::mother, 6);
    }
};

TEST_F(NavigationTargetTest, LeftClicksHitTheirRectanglesUpToTheCorners) {
    struct Case {
        const char* target;
        int x;
        int y;
        int expectedId;
    };
    // Opposite corners of a target must both hit, which makes the edges part of the rectangle; the
    // points one pixel outside must leave card 4 current. VATER, for example, reaches from 555,
    // 105 to 620, 120, and y 121 to 124 belong to no button. Neighbouring relation buttons lead to
    // different cards, so a click taken by the wrong one is noticed.
    const Case cases[] = {
        {"LEFT", 555, 35, 3},
        {"LEFT", 585, 65, 3},
        {"beside LEFT", 554, 50, 4},
        {"RIGHT", 590, 35, 5},
        {"RIGHT", 620, 65, 5},
        {"between the arrows", 587, 50, 4},
        {"beside RIGHT", 621, 50, 4},
        {"START", 555, 70, 1},
        {"START", 585, 100, 1},
        {"STOP", 590, 70, 7},
        {"STOP", 620, 100, 7},
        {"below STOP", 600, 101, 4},
        {"VATER", 555, 105, 5},
        {"VATER", 620, 120, 5},
        {"above VATER", 600, 104, 4},
        {"MUTTER", 555, 125, 6},
        {"MUTTER", 620, 140, 6},
        {"above MUTTER", 600, 124, 4},
        {"PARTNER", 555, 145, 1},
        {"PARTNER", 620, 160, 1},
        {"GESCHW", 555, 165, 2},
        {"GESCHW", 620, 180, 2},
        {"KIND", 555, 185, 3},
        {"KIND", 620, 200, 3},
        {"below KIND", 600, 201, 4},
        {"below VATER", 600, 121, 4},
        {"below MUTTER", 600, 141, 4},
        {"below PARTNER", 600, 161, 4},
        {"below GESCHW", 600, 181, 4},
        {"below LEFT", 570, 66, 4},
        {"above LEFT", 570, 34, 4},
        {"track top", 510, 46, 1},
        {"track bottom", 540, 309, 7},
        {"left of the track", 509, 200, 4},
        {"right of the track", 541, 200, 4},
    };
    for (const Case& c : cases) {
        // Back to card 4 before every click: the relations are set on that card only, and the
        // expected ids of LEFT and RIGHT are counted from it.
        cards::cardModel.cardList.current = cards::findCard(cards::cardModel.cardList, 4);
        headless::scriptClick(c.x, c.y);
        dispatchScript();
        EXPECT_EQ(currentId(), c.expectedId) << c.target << " at " << c.x << ", " << c.y;
    }
}

// Tells a held button from a finished click. The arrow areas act while the button is down; the
// track and the icons must not act before it is released.
TEST_F(NavigationTargetTest, TheHeldButtonStepsOnTheArrowAreasOnly) {
    struct Case {
        const char* target;
        int x;
        int y;
        int expectedId;
    };
    const Case cases[] = {
        {"upper arrow", 510, 30, 3},       {"upper arrow", 540, 45, 3},
        {"track top", 525, 46, 4},         {"lower arrow", 510, 310, 5},
        {"lower arrow", 540, 325, 5},      {"track bottom", 525, 309, 4},
        {"left of the arrow", 509, 40, 4}, {"right of the arrow", 541, 315, 4},
        {"LEFT icon", 570, 50, 4},         {"RIGHT icon", 600, 50, 4},
    };
    for (const Case& c : cases) {
        cards::cardModel.cardList.current = cards::findCard(cards::cardModel.cardList, 4);
        headless::scriptMove(c.x, c.y);
        // No release is queued, so the script ends with the button still down and the effect of
        // holding is seen alone.
        headless::scriptPress(toolkit::LEFT_BUTTON);
        dispatchScript(); // one pass with the button down
        EXPECT_EQ(currentId(), c.expectedId) << c.target << " at " << c.x << ", " << c.y;
        // The button is let go at the host and not through the script, so that no further command
        // runs before the next row.
        machine::hostButtonChanged(toolkit::LEFT_BUTTON, false);
        // Takes the release just made out of the count. Left there, it could pass for a click in
        // the next row: on the track top that would jump to card 1, where the row expects 4.
        toolkit::buttonReleases(toolkit::LEFT_BUTTON);
    }
}

// Commands that open a window or ask: where the program then waits, and what it shows.
class DialogTargetTest : public CommandLoopTest {
  protected:
    // The icon file is written into the directory that serves as the drive and then loaded by its
    // DOS path, so the order matters. If loading fails, the fatal assertion in SetUp keeps the
    // test body from running.
    void SetUp() override {
        CommandLoopTest::SetUp();
        writeIconFile(driveDirectory);
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
    }
};

// The script holds just the one click, so a command that opens a window runs out of input there.
// The exception names the waiting place, and the text left on the screen tells which command it
// was, since many of them wait in the same editLine or readCommand.
TEST_F(DialogTargetTest, ClicksOnTheIconsAndButtonsRunTheirCommands) {
    struct Case {
        const char* target;
        int x;
        int y;
        int button;
        const char* waitSite;
        // A text in a colour within a rectangle that the command has drawn.
        int x1;
        int y1;
        int x2;
        int y2;
        const char* text;
        int colour;
    };
    const char* const newCardText = "BITTE NEUEN DATENSATZ EINGEBEN..";
    // The hexadecimal escape ends by itself before the S, which is no hexadecimal digit; before a
    // letter from A to F the string would have to be split.
    const char* const deleteText = "DATENSATZ L\x99SCHEN";
    const char* const infoText = "PROGRAMM ....... R A D O Z I Z E";
    const char* const saveText = "SAVE: CLICK DISK  -ICON";
    const Case cases[] = {
        {"NEU", 555, 205, toolkit::LEFT_BUTTON, "editLine", 0, 460, 498, 479, newCardText, 0},
        {"NEU", 585, 235, toolkit::LEFT_BUTTON, "editLine", 0, 460, 498, 479, newCardText, 0},
        {"KLO", 590, 205, toolkit::LEFT_BUTTON, "readCommand", 180, 210, 460, 225, deleteText, 4},
        {"KLO", 620, 235, toolkit::LEFT_BUTTON, "readCommand", 180, 210, 460, 225, deleteText, 4},
        {"SEARCH", 590, 275, toolkit::LEFT_BUTTON, "editLine", 230, 350, 470, 365, "SUCHE:", 9},
        {"SEARCH", 620, 305, toolkit::LEFT_BUTTON, "editLine", 230, 350, 470, 365, "SUCHE:", 9},
        {"LOAD", 555, 380, toolkit::LEFT_BUTTON, "editLine", 200, 270, 440, 285, "DATEINAME", 7},
        {"LOAD", 585, 410, toolkit::LEFT_BUTTON, "editLine", 200, 270, 440, 285, "DATEINAME", 7},
        {"SAVE", 590, 380, toolkit::LEFT_BUTTON, "readCommand", 240, 220, 440, 255, saveText, 14},
        {"SAVE", 620, 410, toolkit::LEFT_BUTTON, "readCommand", 240, 220, 440, 255, saveText, 14},
        {"INFO", 555, 415, toolkit::LEFT_BUTTON, "readCommand", 165, 175, 475, 260, infoText, 7},
        {"INFO", 585, 445, toolkit::LEFT_BUTTON, "readCommand", 165, 175, 475, 260, infoText, 7},
        {"PARTNER", 555, 145, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "PARTNER VON HANS MUSTER", 0},
        {"PARTNER", 620, 160, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "PARTNER VON HANS MUSTER", 0},
        {"GESCHW", 555, 165, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "BRUDER/SCHWESTER VON HANS MUSTER", 0},
        {"GESCHW", 620, 180, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "BRUDER/SCHWESTER VON HANS MUSTER", 0},
        {"KIND", 555, 185, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "KIND VON HANS MUSTER", 0},
        {"KIND", 620, 200, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "KIND VON HANS MUSTER", 0},
        {"VATER", 555, 105, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "VATER VON HANS MUSTER", 0},
        {"VATER", 620, 120, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "VATER VON HANS MUSTER", 0},
        {"MUTTER", 555, 125, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "MUTTER VON HANS MUSTER", 0},
        {"MUTTER", 620, 140, toolkit::RIGHT_BUTTON, "editLine", 0, 460, 498, 479,
         "MUTTER VON HANS MUSTER", 0},
        {"ANREDE value box", 100, 55, toolkit::RIGHT_BUTTON, "editLine", 100, 55, 240, 70, "HERR",
         7},
        {"REM value box", 490, 305, toolkit::RIGHT_BUTTON, "editLine", 100, 290, 490, 305, "GUT",
         7},
    };
    for (const Case& c : cases) {
        // The row before left its window by an exception, with the dialog still on the screen. The
        // machine, the mouse and the graphics surface are therefore set up again, in this order,
        // before the cards are made. The icons stay those loaded in SetUp.
        headless::installHeadless();
        machine::mouseReset();
        toolkit::openGraphicsSurface();
        cards::clearCards(cards::cardModel.cardList);
        addCard("MUSTER", "HANS");
        addCard("MUSTER", "ERNA", "W");
        cards::cardModel.cardList.current = cards::cardModel.cardList.first;
        // Fills the two value boxes that the last rows edit, so that HERR and GUT can be found in
        // them. The names of this first card also appear in the texts for a new relative.
        cards::cardModel.cardList.first->card.salutation.set("HERR");
        cards::cardModel.cardList.first->card.remark.set("GUT");
        headless::scriptClick(c.x, c.y, c.button);
        // Stays as it is when the script ends without a dialog waiting, which makes a click that
        // opened nothing fail with a readable value.
        std::string site = "(none)";
        try {
            dispatchScript();
        } catch (const headless::ScriptExhausted& exhausted) {
            site = exhausted.waitSite;
        }
        EXPECT_EQ(site, c.waitSite) << c.target << " at " << c.x << ", " << c.y;
        int x = 0;
        int y = 0;
        EXPECT_TRUE(screen_reading::findText(c.x1, c.y1, c.x2, c.y2, c.text, c.colour, x, y))
            << c.target << " at " << c.x << ", " << c.y << ": " << c.text;
    }
}

// A click that opened a window has done its work when the window closes, also
// when the pointer was left over another target of the main screen: the
// scroll arrows of the lists lie over the position bar's track, and a field
// is edited with the pointer free.
TEST_F(DialogTargetTest, TheWindowAClickOpenedLeavesThePointerWithoutAClick) {
    struct Point {
        int x;
        int y;
    };
    struct Case {
        const char* name;
        Point opener;
        int button;
        std::vector<Point> clicksInside;
        Point lastPlace; // where the pointer rests when Esc closes the window
    };
    // Both lists are left with the pointer on the position bar's track, x 510 to 540, and the last
    // row with it on PARTNER. A click left over there would have a visible effect: at y 205 twenty
    // cards give 20 x 160 / 255 = 12, so card 12 would become current.
    const Case cases[] = {
        {"address list", {605, 325}, toolkit::LEFT_BUTTON, {{515, 330}, {515, 205}}, {515, 205}},
        {"telephone list", {605, 255}, toolkit::LEFT_BUTTON, {{510, 330}, {510, 210}}, {510, 210}},
        {"ANREDE edited, pointer on PARTNER", {100, 55}, toolkit::RIGHT_BUTTON, {}, {580, 150}},
    };
    for (const Case& c : cases) {
        cards::clearCards(cards::cardModel.cardList);
        for (int i = 1; i <= 20; ++i) {
            addCard("KARTE" + std::to_string(i))->card.phone.set(std::to_string(i));
        }
        cards::cardModel.cardList.current = cards::cardModel.cardList.first;
        // The whole course is queued before anything runs, because the window reads its clicks and
        // Esc within the one command that the first click starts.
        headless::scriptClick(c.opener.x, c.opener.y, c.button);
        for (const Point& click : c.clicksInside) {
            headless::scriptClick(click.x, click.y);
        }
        headless::scriptMove(c.lastPlace.x, c.lastPlace.y);
        headless::scriptKey(27);
        std::string site = "(none)";
        try {
            dispatchScript();
        } catch (const headless::ScriptExhausted& exhausted) {
            site = exhausted.waitSite;
        }
        EXPECT_EQ(site, "(none)") << c.name << ": nothing else waits for input";
        // A new relative begun by mistake would show in the count or as a waiting editLine, a jump
        // on the track in the current card.
        EXPECT_EQ(cards::cardModel.cardList.count, 20) << c.name;
        EXPECT_EQ(currentId(), 1) << c.name;
    }
}

TEST_F(DialogTargetTest, ARightClickOnTheCardAreaOutsideTheValueBoxesEditsNothing) {
    addCard("MUSTER", "HANS");
    // Both points still belong to the card area but to no value box; 501, further down, is the
    // first column beyond its right edge.
    for (const std::pair<int, int>& point : {std::pair{10, 30}, std::pair{500, 325}}) {
        headless::scriptClick(point.first, point.second, toolkit::RIGHT_BUTTON);
        toolkit::setPixel(3, 470, 15); // a status line pixel that only a redraw changes
        dispatchScript();
        EXPECT_NE(screen_reading::pixel(3, 470), 15)
            << point.first << ", " << point.second << ": the card editing ran and ended";
    }
    headless::scriptClick(501, 200, toolkit::RIGHT_BUTTON);
    // Set again, since the redraws before have painted over the pixel. This time it has to
    // survive.
    toolkit::setPixel(3, 470, 15);
    dispatchScript();
    EXPECT_EQ(screen_reading::pixel(3, 470), 15) << "beside the card area nothing runs";
}

TEST_F(CommandLoopTest, TheCharacterKeysDoNothingInTheCommandLoop) {
    addCards(3, 2);
    for (const std::uint8_t key :
         {std::uint8_t{'J'}, std::uint8_t{'n'}, std::uint8_t{13}, std::uint8_t{27}}) {
        headless::scriptKey(key);
        dispatchScript();
        EXPECT_EQ(currentId(), 2) << "key " << int{key};
    }
    // Looked at once after all four keys, as the test does not clear the flag between them.
    EXPECT_FALSE(shell::quitRequested);
}

// Covers the empty list and a single card, where there is no other card to go to. The node
// pointers are compared and not the ids, which also works when no card is current.
TEST_F(CommandLoopTest, WithoutTwoCardsNavigationDoesNothing) {
    for (const int count : {0, 1}) {
        cards::clearCards(cards::cardModel.cardList);
        addCards(count, 1);
        cards::CardNode* const before = cards::cardModel.cardList.current;
        for (void (*command)() :
             {shell::previousCard, shell::nextCard, shell::firstCard, shell::lastCard}) {
            command();
        }
        // The height of the last card on the track, so the jump is asked for the far end of the
        // list.
        pointAt(525, 300);
        shell::jumpToPosition();
        EXPECT_EQ(cards::cardModel.cardList.current, before) << count << " cards";
    }
}

// Starts in the middle and goes back to the first card, forward to the last and back again to the
// fourth, so the walk is tried in both directions. At y 300 the scale gives 10 x 255 / 255 = 10.
TEST_F(CommandLoopTest, JumpToPositionWalksToTheSelectedCard) {
    addCards(10, 5);
    pointAt(525, 46);
    shell::jumpToPosition();
    EXPECT_EQ(currentId(), 1) << "10 x 1 / 255 is below 1";
    pointAt(525, 300);
    shell::jumpToPosition();
    EXPECT_EQ(currentId(), 10);
    pointAt(525, 147);
    shell::jumpToPosition();
    EXPECT_EQ(currentId(), 4) << "10 x 102 / 255 = 4";
}

// Nineteen steps reach card 20; for the rest of the held second the list must stay on it.
TEST_F(CommandLoopTest, HoldingTheLowerArrowStepsToTheLastCardAndStops) {
    addCards(20, 1);
    headless::scriptMove(525, 318);
    headless::scriptPress(toolkit::LEFT_BUTTON);
    headless::scriptWait(1000);
    headless::scriptRelease(toolkit::LEFT_BUTTON);
    dispatchScript();
    EXPECT_EQ(currentId(), 20);
}

// The counterpart at the other end: five steps lead from card 6 to card 1, and holding on must not
// go past it.
TEST_F(CommandLoopTest, HoldingTheUpperArrowStepsBack) {
    addCards(6, 6);
    headless::scriptMove(512, 30);
    headless::scriptPress(toolkit::LEFT_BUTTON);
    headless::scriptWait(1000);
    headless::scriptRelease(toolkit::LEFT_BUTTON);
    dispatchScript();
    EXPECT_EQ(currentId(), 1);
}

TEST_F(CommandLoopTest, ReleasingOverTheArrowDoesNotStepOnceMore) {
    addCards(5, 1);
    headless::scriptClick(525, 315); // the press steps, the release is a click
    dispatchScript();
    // Card 3 here would mean that both the press and the release had stepped.
    EXPECT_EQ(currentId(), 2);
}

TEST_F(CommandLoopTest, HoldingStepsOncePerShownCard) {
    // Each step shows its card, which dwells 15 pause units of 1 ms.
    addCards(50, 1);
    // With factor 2 a step lasts 15 x 2 = 30 ms, so 300 ms hold 10 steps. From card 1 that leads
    // to card 11, and one more step may be under way at the release, which gives the upper bound
    // of 12.
    startSettings.delayFactor = 2;
    headless::scriptMove(525, 318);
    headless::scriptPress(toolkit::LEFT_BUTTON);
    headless::scriptWait(300);
    headless::scriptRelease(toolkit::LEFT_BUTTON);
    dispatchScript();
    // Put back before the checks, because the start settings are shared with the tests that
    // follow.
    startSettings.delayFactor = 0;
    EXPECT_GT(currentId(), 5);
    EXPECT_LE(currentId(), 1 + 300 / 30 + 1);
}

// One step every 15 pause units of 1 ms: 1000 / (15 x factor) steps in a held
// second, give or take the step under way when the second ends.
TEST_F(CommandLoopTest, AHeldArrowStepsAtTheRateTheDelayFactorSets) {
    for (const int factor : {1, 2, 5}) {
        cards::clearCards(cards::cardModel.cardList);
        // A hundred cards are more than the fastest case can pass, about 67 steps, so the end of
        // the list never limits the count.
        addCards(100, 1);
        startSettings.delayFactor = static_cast<std::uint8_t>(factor);
        headless::scriptMove(525, 318);
        headless::scriptPress(toolkit::LEFT_BUTTON);
        headless::scriptWait(1000); // of the machine's clock
        headless::scriptRelease(toolkit::LEFT_BUTTON);
        dispatchScript();
        startSettings.delayFactor = 0;
        const int steps = currentId() - 1;
        const int stepMilliseconds = 15 * factor;
        // The bounds are the quotient rounded down and rounded up: 66 and 67 steps for factor 1,
        // 33 and 34 for factor 2, 13 and 14 for factor 5.
        EXPECT_GE(steps, 1000 / stepMilliseconds) << "factor " << factor;
        EXPECT_LE(steps, (1000 + stepMilliseconds - 1) / stepMilliseconds) << "factor " << factor;
    }
}

TEST_F(CommandLoopTest, TheEndIconRequestsTheQuit) {
    headless::scriptClick(600, 430);
    dispatchScript();
    EXPECT_TRUE(shell::quitRequested);
}

TEST_F(CommandLoopTest, ClickingBesideTheIconsDoesNothing) {
    addCards(5, 3);
    struct Point {
        int x;
        int y;
    };
    // The points lie in the gaps between targets or just past an edge: 587 between LEFT and RIGHT,
    // y 102 between START and VATER, 505 between the card area and the track, y 326 one pixel
    // below the lower arrow.
    const Point points[] = {{587, 50}, {555, 102}, {622, 420}, {300, 400}, {505, 150}, {525, 326}};
    for (const Point& point : points) {
        headless::scriptClick(point.x, point.y);
        dispatchScript();
        EXPECT_EQ(currentId(), 3) << point.x << ", " << point.y;
    }
    EXPECT_FALSE(shell::quitRequested);
}

// A window system may hand over the pointer's way to an icon together with
// the click on it; the command's own message must still stay afterwards.
TEST_F(CommandLoopTest, ACommandsMessageStaysWhenTheMoveCameWithTheClick) {
    writeIconFile(driveDirectory);
    ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
    struct Case {
        int x;
        int y;
        const char* message;
    };
    const Case cases[] = {
        {570, 395, "FUNKTION LADEN ABGEBROCHEN.."}, // LOAD, Esc in the file name
        {570, 220, "EINGABE ABGEBROCHEN.."},        // NEU, Esc in the name
    };
    for (const Case& c : cases) {
        // First a pass with the pointer away from the icons, so that the click brings a real
        // change of place with it.
        headless::scriptMove(300, 300);
        headless::scriptKey('j'); // a hover step far from the icons
        headless::scriptClickAtOnce(c.x, c.y);
        headless::scriptKey(27);
        // The pointer moves by one pixel but stays on the icon, and the character key, which does
        // nothing by itself, gives the loop another pass. If the hover text were written again
        // here, it would replace the message of the cancelled command.
        headless::scriptMove(c.x + 1, c.y); // idle passes over the same icon
        headless::scriptKey('j');
        dispatchScript();
        EXPECT_TRUE(screen_reading::statusShows(c.message)) << c.message;
    }
}

TEST_F(CommandLoopTest, ClosingTheWindowEndsTheLoopLikeEnd) {
    headless::scriptCloseWindow();
    shell::runCommandLoop();
    EXPECT_TRUE(shell::quitRequested);
    // The host's request outlives the loop; left set, it would end the loop of a later test at
    // once.
    machine::setHostQuitRequested(false);
}

// The request to close arrives while the product information is open. The loop may end only after
// that window has read its Esc.
TEST_F(CommandLoopTest, ClosingTheWindowWaitsForAnOpenDialog) {
    writeIconFile(driveDirectory);
    ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
    headless::scriptClick(560, 420); // INFO opens the product information
    headless::scriptCloseWindow();
    headless::scriptKey(27); // the window is still open and closes with Esc
    shell::runCommandLoop();
    EXPECT_TRUE(shell::quitRequested);
    // Nothing left in the script shows that Esc was really read and that the loop did not end
    // ahead of it.
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_TRUE(screen_reading::filledWith(150, 160, 490, 320, 0)) << "the dialog was closed";
    machine::setHostQuitRequested(false);
}

} // namespace
