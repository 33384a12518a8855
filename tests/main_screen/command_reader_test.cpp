/*
 * Checks how keys, mouse buttons and pointer moves become command codes, and how the same reading
 * shows help for the icon under the pointer. The tests put input straight into the machine or
 * queue it in the headless script, call the reader and compare the code it returns, then look at
 * the keyboard buffer, the script or the status line. The reader waits until there is input, so a
 * call needs something to wake it; with an empty script the wait throws ScriptExhausted instead of
 * hanging.
 */
#include "main_screen/command_reader.h"

#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

using main_screen::CommandCode;
using main_screen::readCommand;
using toolkit::LEFT_BUTTON;
using toolkit::RIGHT_BUTTON;

namespace {

using CommandReaderTest = ProgramTest;

// A character of 0 marks an extended key, which the scan code decides. With another character the
// scan code does not make it a cursor key, so 'K' with 72, the code of Up, gives none.
TEST(CommandOfKey, MapsTheKeysOfTheCommandTable) {
    struct Case {
        std::uint8_t character;
        std::uint8_t scanCode;
        CommandCode expected;
    };
    const Case cases[] = {
        {13, 28, CommandCode::enter}, {27, 1, CommandCode::escape}, {'J', 0, CommandCode::yes},
        {'j', 0, CommandCode::yes},   {'N', 0, CommandCode::no},    {'n', 0, CommandCode::no},
        {0, 75, CommandCode::left},   {0, 77, CommandCode::right},  {0, 72, CommandCode::up},
        {0, 80, CommandCode::down},   {0, 73, CommandCode::pageUp}, {0, 81, CommandCode::pageDown},
        {0, 71, CommandCode::home},   {0, 79, CommandCode::end},    {0, 68, CommandCode::f10},
        {0, 59, CommandCode::none},   {0, 83, CommandCode::none},   {'x', 0, CommandCode::none},
        {'K', 72, CommandCode::none}, {8, 14, CommandCode::none},   {200, 0, CommandCode::none},
        {0, 0, CommandCode::none},    {'0', 11, CommandCode::none}, {9, 15, CommandCode::none},
    };
    for (const Case& c : cases) {
        // int{} makes the bytes print as numbers; a std::uint8_t would be written as a character.
        EXPECT_EQ(main_screen::commandOfKey(c.character, c.scanCode), c.expected)
            << "character " << int{c.character} << ", scan code " << int{c.scanCode};
    }
}

// The state one pass of the reader finds: a waiting key and the mouse buttons.
TEST_F(CommandReaderTest, LaterAssignmentsOfOnePassWin) {
    struct Case {
        const char* name;
        bool key;          // J is waiting
        int leftReleases;  // releases of the left button
        bool rightRelease; // the right button was released once
        std::uint8_t buttonsDown;
        CommandCode expected;
    };
    // The rising order of priority is key, left click, right click, left button held. Held asks
    // for the left button alone, so a mask of 3, both buttons down, falls back to the key.
    const Case cases[] = {
        {"key alone", true, 0, false, 0, CommandCode::yes},
        {"left click over a key", true, 1, false, 0, CommandCode::leftClick},
        {"two left releases are one click", false, 2, false, 0, CommandCode::leftClick},
        {"right click over left click", true, 1, true, 0, CommandCode::rightClick},
        {"held over both clicks", true, 1, true, 1, CommandCode::leftHeld},
        {"held is the left button alone", true, 0, false, 3, CommandCode::yes},
        {"right button down is no code", true, 0, false, 2, CommandCode::yes},
        {"right click with both down", false, 0, true, 3, CommandCode::rightClick},
    };
    for (const Case& c : cases) {
        // A case may end with buttons down, which the next one must not find.
        headless::installHeadless();
        if (c.key) {
            machine::hostKeyStroke('J', 0);
        } else {
            headless::scriptMove(320, 240); // something for the reader's wait
        }
        for (int i = 0; i < c.leftReleases; ++i) {
            machine::hostButtonChanged(LEFT_BUTTON, true);
            machine::hostButtonChanged(LEFT_BUTTON, false);
        }
        if (c.rightRelease) {
            machine::hostButtonChanged(RIGHT_BUTTON, true);
            machine::hostButtonChanged(RIGHT_BUTTON, false);
        }
        for (int button = 0; button < 2; ++button) {
            // Bit 0 is the left button and bit 1 the right. These presses get no release, so the
            // buttons are still down when the reader looks.
            if ((c.buttonsDown >> button) & 1) {
                machine::hostButtonChanged(button, true);
            }
        }
        EXPECT_EQ(readCommand(), c.expected) << c.name;
    }
}

TEST_F(CommandReaderTest, ReadingTheReleasesResetsThem) {
    machine::hostButtonChanged(LEFT_BUTTON, true);
    machine::hostButtonChanged(LEFT_BUTTON, false);
    machine::hostButtonChanged(RIGHT_BUTTON, true);
    machine::hostButtonChanged(RIGHT_BUTTON, false);
    headless::scriptMove(320, 240); // something for the reader's wait
    // The left release is used up here too, although the right one wins; otherwise the next read
    // would give leftClick instead of the typed n.
    EXPECT_EQ(readCommand(), CommandCode::rightClick);
    headless::scriptKey('n');
    EXPECT_EQ(readCommand(), CommandCode::no) << "neither release is delivered twice";
}

TEST_F(CommandReaderTest, OfSeveralTypedKeysOnlyTheFirstIsDelivered) {
    machine::hostKeyStroke('J', 0);
    machine::hostKeyStroke('N', 0);
    machine::hostExtendedKey(machine::SCAN_UP);
    EXPECT_EQ(readCommand(), CommandCode::yes);
    // N and Up are thrown away by the same read, so they cannot answer a later one.
    EXPECT_TRUE(machine::keyboard().waiting.empty());
}

TEST_F(CommandReaderTest, AnExtendedKeyIsReadWholeAndFlushed) {
    machine::hostExtendedKey(machine::SCAN_END);
    machine::hostKeyStroke('J', 0);
    EXPECT_EQ(readCommand(), CommandCode::end);
    // An extended key comes in two parts, 0 and then the scan code; -1 means that no second part
    // is left over.
    EXPECT_EQ(machine::keyboard().pendingScanCode, -1);
    EXPECT_TRUE(machine::keyboard().waiting.empty());
}

TEST_F(CommandReaderTest, KeysWithoutACodeAreSkipped) {
    headless::scriptText("x");
    headless::scriptExtendedKey(machine::SCAN_F1);
    headless::scriptKey(13);
    EXPECT_EQ(readCommand(), CommandCode::enter);
    // The script is used up: x and F1 gave no code, and the reader waited on until Enter.
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(CommandReaderTest, WaitsWhereItSaysWhenTheScriptRunsOut) {
    try {
        readCommand();
        FAIL() << "the reader returned without input";
    } catch (const headless::ScriptExhausted& exhausted) {
        // The wait site names the function that was waiting, here the reader itself.
        EXPECT_EQ(exhausted.waitSite, "readCommand");
    }
}

class HoverHelpTest : public ProgramTest {
  protected:
    static constexpr int MARK_X = 3;
    static constexpr int MARK_Y = 470;

    // Moves the pointer, lets one hover step run and ends the read with a key.
    static void hoverAt(int x, int y) {
        // The move is queued first because the key ends the read; the hover step has to see the
        // new place before that.
        headless::scriptMove(x, y);
        headless::scriptKey('j');
        ASSERT_EQ(readCommand(), CommandCode::yes);
    }
    // A pixel of the status line that only a redraw of the line changes.
    static void markStatusLine() { toolkit::setPixel(MARK_X, MARK_Y, 15); }
    // Relies on the line's own drawing leaving another colour than 15 at the mark.
    static bool statusRedrawn() { return screen_reading::pixel(MARK_X, MARK_Y) != 15; }
};

TEST_F(HoverHelpTest, EachIconShowsItsHelpText) {
    struct Case {
        int x;
        int y;
        const char* text;
    };
    // The text with \x9A is split because the C that follows is a hex digit and would be taken
    // into the escape.
    const Case cases[] = {
        {555, 35,
         "KARTE ZUR\x9A"
         "CKBL\x8E"
         "TTERN"},
        {620, 65,
         "KARTE WEITERBL\x8E"
         "TTERN"},
        {570, 80, "ERSTE KARTE"},
        {600, 90, "LETZTE KARTE"},
        {556, 106, "KARTE VATER"},
        {619, 139, "KARTE MUTTER"},
        {580, 150, "KARTE PARTNER"},
        {580, 170, "KARTE GESCWISTER"},
        {580, 200, "KARTE KIND"},
        {560, 210, "KARTE OHNE RELATION EINGEBEN"},
        {600, 220, "KARTE L\x99SCHEN"},
        {560, 250, "GEBURTSTAGSLISTE"},
        {600, 260, "TELEFONLISTE"},
        {570, 290, "KARTE DRUCKEN"},
        {610, 300, "KARTE SUCHEN"},
        {560, 320, "KALENDER ZEIGEN"},
        {600, 330, "LISTE ZEIGEN"},
        {560, 360, "FILTER EINSTELLUNGEN"},
        {600, 370, "FILTER EIN/AUS"},
        {560, 390, "DATEI LADEN"},
        {600, 400, "DATEI SPEICHERN"},
        {560, 430, "PRODUKT INFORMATION"},
        {600, 440, "PROGRAMM BEENDEN"},
    };
    for (const Case& c : cases) {
        hoverAt(c.x, c.y);
        EXPECT_TRUE(screen_reading::statusShows(c.text)) << c.text << " at " << c.x << ", " << c.y;
    }
}

TEST_F(HoverHelpTest, EachHelpRectangleEndsAtItsCorners) {
    struct Case {
        int x1;
        int y1;
        int x2;
        int y2;
        const char* text;
    };
    const Case cases[] = {
        {555, 35, 585, 65,
         "KARTE ZUR\x9A"
         "CKBL\x8E"
         "TTERN"},
        {590, 35, 620, 65,
         "KARTE WEITERBL\x8E"
         "TTERN"},
        {555, 70, 585, 100, "ERSTE KARTE"},
        {590, 70, 620, 100, "LETZTE KARTE"},
        {555, 105, 620, 120, "KARTE VATER"},
        {555, 125, 620, 140, "KARTE MUTTER"},
        {555, 145, 620, 160, "KARTE PARTNER"},
        {555, 165, 620, 180, "KARTE GESCWISTER"},
        {555, 185, 620, 200, "KARTE KIND"},
        {555, 205, 585, 235, "KARTE OHNE RELATION EINGEBEN"},
        {590, 205, 620, 235, "KARTE L\x99SCHEN"},
        {555, 240, 585, 270, "GEBURTSTAGSLISTE"},
        {590, 240, 620, 270, "TELEFONLISTE"},
        {555, 275, 585, 305, "KARTE DRUCKEN"},
        {590, 275, 620, 305, "KARTE SUCHEN"},
        {555, 310, 585, 340, "KALENDER ZEIGEN"},
        {590, 310, 620, 340, "LISTE ZEIGEN"},
        {555, 345, 585, 375, "FILTER EINSTELLUNGEN"},
        {590, 345, 620, 375, "FILTER EIN/AUS"},
        {555, 380, 585, 410, "DATEI LADEN"},
        {590, 380, 620, 410, "DATEI SPEICHERN"},
        {555, 415, 585, 445, "PRODUKT INFORMATION"},
        {590, 415, 620, 445, "PROGRAMM BEENDEN"},
    };
    for (const Case& c : cases) {
        // Just outside each side nothing is shown; each corner shows the text.
        const std::pair<int, int> outside[] = {
            {c.x1 - 1, c.y1}, {c.x1, c.y1 - 1}, {c.x2 + 1, c.y2}, {c.x2, c.y2 + 1}};
        // For the first icon the points are 554, 35 and 555, 34, then 586, 65 and 585, 66. The
        // gaps between the icons are wide enough that none of them falls on a neighbour.
        for (const auto& [x, y] : outside) {
            hoverAt(300, 200);
            markStatusLine();
            hoverAt(x, y);
            EXPECT_FALSE(statusRedrawn()) << c.text << ": " << x << ", " << y;
        }
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            // Leaves the icon first, since moving within one grid cell does not write the text
            // again.
            hoverAt(300, 200);
            // Clears the text, which the first corner would otherwise leave for the second to
            // find.
            widgets::showStatus("");
            hoverAt(x, y);
            EXPECT_TRUE(screen_reading::statusShows(c.text)) << c.text << ": " << x << ", " << y;
        }
    }
}

TEST_F(HoverHelpTest, MovingWithinOneGridCellNeverRewritesTheStatusLine) {
    hoverAt(560, 40);
    ASSERT_TRUE(screen_reading::statusShows("KARTE ZUR\x9A"
                                            "CKBL\x8E"
                                            "TTERN"));
    markStatusLine();
    // 560 and 569 both divide by 10 to 56, and 40 and 49 to 4; 570 starts cell 57.
    hoverAt(569, 49);
    EXPECT_FALSE(statusRedrawn()) << "same 10-pixel cell";
    hoverAt(570, 49);
    EXPECT_TRUE(statusRedrawn()) << "next cell on the same icon";
}

TEST_F(HoverHelpTest, MovingOffTheIconsLeavesTheLastHelpText) {
    hoverAt(600, 420);
    // The mark stays through the next three places, so one check at the end covers them.
    markStatusLine();
    hoverAt(300, 200);
    hoverAt(540, 440);
    hoverAt(622, 100);
    EXPECT_FALSE(statusRedrawn());
    EXPECT_TRUE(screen_reading::statusShows("PROGRAMM BEENDEN"));
}

TEST_F(HoverHelpTest, TheStepLeavesThePointerAsItWas) {
    machine::mouseShowPointer();
    hoverAt(600, 420);
    EXPECT_TRUE(machine::mousePointerVisible());
}

TEST_F(CommandReaderTest, OnlyTheCommandLoopsReaderStopsForAHostQuit) {
    headless::scriptCloseWindow();
    // The quit request stays set after this returns none; readCommand passes over it and goes on
    // to Escape.
    EXPECT_EQ(main_screen::readCommandOrHostQuit(true), CommandCode::none);
    headless::scriptKey(27);
    EXPECT_EQ(readCommand(), CommandCode::escape) << "dialogs read on";
    // The request is shared state that outlives the reads, so later tests need it cleared.
    machine::setHostQuitRequested(false);
}

} // namespace
