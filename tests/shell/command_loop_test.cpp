#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "shell/command_reader.h"
#include "shell/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

namespace {

class CommandLoopTest : public ProgramTest {
  protected:
    void addCards(int count, int currentId) {
        for (int i = 0; i < count; ++i) {
            addCard("KARTE" + std::to_string(i + 1));
        }
        cardList.current = findCard(static_cast<std::int16_t>(currentId));
    }
    static int currentId() { return cardList.current == nullptr ? 0 : cardList.current->card.id; }
    // Dispatches commands until the script has been delivered.
    static void dispatchScript() {
        while (headless::scriptRemaining() > 0) {
            dispatchCommand();
        }
    }
};

TEST(PositionForHeight, ScalesTheTrackTo255Pixels) {
    struct Case {
        int count;
        int y;
        int expected;
    };
    const Case cases[] = {
        {10, 46, 1},     {10, 70, 1},     {10, 71, 1}, {10, 96, 2}, {10, 299, 9}, {10, 300, 10},
        {10, 309, 10},   {10, 45, 1},     {10, 0, 1},  {1, 300, 1}, {255, 46, 1}, {255, 47, 2},
        {900, 177, 465}, {901, 309, 901}, {2, 172, 1}, {2, 299, 1}, {2, 300, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positionForHeight(c.count, c.y), c.expected) << c.count << " cards, y " << c.y;
    }
}

TEST_F(CommandLoopTest, NavigationKeysAndIconsMoveTheCurrentCard) {
    struct Case {
        const char* name;
        int startId;
        int key; // scan code of an extended key, or -1 for a click
        int x;
        int y;
        int expectedId;
    };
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
        clearCards();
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

TEST_F(CommandLoopTest, TheCharacterKeysDoNothingInTheCommandLoop) {
    addCards(3, 2);
    for (const std::uint8_t key :
         {std::uint8_t{'J'}, std::uint8_t{'n'}, std::uint8_t{13}, std::uint8_t{27}}) {
        headless::scriptKey(key);
        dispatchScript();
        EXPECT_EQ(currentId(), 2) << "key " << int{key};
    }
    EXPECT_FALSE(quitRequested);
}

TEST_F(CommandLoopTest, WithoutTwoCardsNavigationDoesNothing) {
    for (const int count : {0, 1}) {
        clearCards();
        addCards(count, 1);
        CardNode* const before = cardList.current;
        for (void (*command)() : {previousCard, nextCard, firstCard, lastCard}) {
            command();
        }
        pointAt(525, 300);
        jumpToPosition();
        EXPECT_EQ(cardList.current, before) << count << " cards";
    }
}

TEST_F(CommandLoopTest, JumpToPositionWalksToTheSelectedCard) {
    addCards(10, 5);
    pointAt(525, 46);
    jumpToPosition();
    EXPECT_EQ(currentId(), 1) << "10 x 1 / 255 is below 1";
    pointAt(525, 300);
    jumpToPosition();
    EXPECT_EQ(currentId(), 10);
    pointAt(525, 147);
    jumpToPosition();
    EXPECT_EQ(currentId(), 4) << "10 x 102 / 255 = 4";
}

TEST_F(CommandLoopTest, HoldingTheLowerArrowStepsToTheLastCardAndStops) {
    addCards(20, 1);
    headless::scriptMove(525, 318);
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptWait(1000);
    headless::scriptRelease(LEFT_BUTTON);
    dispatchScript();
    EXPECT_EQ(currentId(), 20);
}

TEST_F(CommandLoopTest, HoldingTheUpperArrowStepsBack) {
    addCards(6, 6);
    headless::scriptMove(512, 30);
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptWait(1000);
    headless::scriptRelease(LEFT_BUTTON);
    dispatchScript();
    EXPECT_EQ(currentId(), 1);
}

TEST_F(CommandLoopTest, ReleasingOverTheArrowDoesNotStepOnceMore) {
    addCards(5, 1);
    headless::scriptClick(525, 315); // the press steps, the release is a click
    dispatchScript();
    EXPECT_EQ(currentId(), 2);
}

TEST_F(CommandLoopTest, HoldingStepsOncePerShownCard) {
    // Each step shows its card, which dwells 15 pause units of 1 ms.
    addCards(50, 1);
    delayFactor = 2;
    headless::scriptMove(525, 318);
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptWait(300);
    headless::scriptRelease(LEFT_BUTTON);
    dispatchScript();
    delayFactor = 0;
    EXPECT_GT(currentId(), 5);
    EXPECT_LE(currentId(), 1 + 300 / 30 + 1);
}

TEST_F(CommandLoopTest, TheEndIconRequestsTheQuit) {
    headless::scriptClick(600, 430);
    dispatchScript();
    EXPECT_TRUE(quitRequested);
}

TEST_F(CommandLoopTest, ClickingBesideTheIconsDoesNothing) {
    addCards(5, 3);
    struct Point {
        int x;
        int y;
    };
    const Point points[] = {{587, 50}, {555, 102}, {622, 420}, {300, 400}, {505, 150}, {525, 326}};
    for (const Point& point : points) {
        headless::scriptClick(point.x, point.y);
        dispatchScript();
        EXPECT_EQ(currentId(), 3) << point.x << ", " << point.y;
    }
    EXPECT_FALSE(quitRequested);
}

TEST_F(CommandLoopTest, ClosingTheWindowEndsTheLoopLikeEnd) {
    headless::scriptCloseWindow();
    runCommandLoop();
    EXPECT_TRUE(quitRequested);
    machine::setHostQuitRequested(false);
}

TEST_F(CommandLoopTest, ClosingTheWindowWaitsForAnOpenDialog) {
    writeIconFile(driveDirectory);
    ASSERT_TRUE(loadIcons("C:\\SIPPKART.ICN"));
    headless::scriptClick(560, 420); // INFO opens the product information
    headless::scriptCloseWindow();
    headless::scriptKey(27); // the window is still open and closes with Esc
    runCommandLoop();
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_TRUE(screen::filledWith(150, 160, 490, 320, 0)) << "the dialog was closed";
    machine::setHostQuitRequested(false);
}

} // namespace
