/*
 * Runs the dialogs against a headless machine and checks the picture, the mouse pointer and the
 * text console they leave behind. The fixture covers the screen with a pattern, so that a restored
 * area can be compared pixel by pixel. A test queues its keys, clicks and moves first and then
 * calls the dialog, which takes its input from that queue. If the queue runs dry while the dialog
 * waits, ScriptExhausted is thrown out of it; staysOpen reports that as true, and the box can
 * still be examined on the screen. The exit screen is tested without the fixture, since it is
 * drawn in text mode.
 */
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/text_console.h"
#include "machine/video_memory.h"
#include "shell/icon_file_writer.h"
#include "shell/program_start.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"

namespace {

class DialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        ASSERT_TRUE(loadIcons("C:\\SIPPKART.ICN"));
        paintPattern();
    }
    // A picture in which every pixel differs from its neighbours' colours.
    static void paintPattern() {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // A step right adds 7 and a step down adds 3, modulo 16: (0,0) is 0, (1,0) is 7,
                // (0,1) is 3. A picture put back one pixel too far to a side or up or down
                // therefore does not compare equal.
                setPixel(x, y, (x * 7 + y * 3) % 16);
            }
        }
    }
    static std::vector<std::uint8_t> picture() { return machine::video().pixels; }
    // Runs the dialog until the script has run out; true when it ran out there.
    template <typename Dialog> static bool staysOpen(Dialog dialog) {
        // The exception leaves the dialog in the middle of its wait, so its closing steps do not
        // run: the box, its text and the pointer limits stay for the checks that follow.
        try {
            dialog();
        } catch (const headless::ScriptExhausted&) {
            return true;
        }
        return false;
    }
};

TEST_F(DialogTest, AskYesNoAnswersByKey) {
    struct Case {
        std::uint8_t character;
        std::uint8_t scanCode;
        bool yes;
    };
    // Enter (13) counts as yes and Esc (27) as no, beside the letters in either case.
    const Case cases[] = {{'J', 0, true},  {'j', 0, true},  {13, 28, true},
                          {'N', 0, false}, {'n', 0, false}, {27, 1, false}};
    for (const Case& c : cases) {
        headless::scriptKey(c.character, c.scanCode);
        EXPECT_EQ(askYesNo("DATEN SPEICHERN"), c.yes) << "key " << int{c.character};
        EXPECT_EQ(headless::scriptRemaining(), 0u);
    }
}

TEST_F(DialogTest, AskYesNoIgnoresEveryOtherKey) {
    // Character 0 marks a key without a character, which is told by its scan code alone.
    const std::pair<std::uint8_t, std::uint8_t> ignored[] = {{'x', 0},
                                                             {'1', 0},
                                                             {' ', 57},
                                                             {8, 14},
                                                             {0, machine::SCAN_PAGE_UP},
                                                             {0, machine::SCAN_F10},
                                                             {0, machine::SCAN_UP},
                                                             {0, machine::SCAN_LEFT},
                                                             {0, machine::SCAN_END}};
    for (const auto& [character, scanCode] : ignored) {
        headless::scriptKey(character, scanCode);
        EXPECT_TRUE(staysOpen([] { askYesNo("DATEN SPEICHERN"); }))
            << "key " << int{character} << ", scan code " << int{scanCode};
    }
}

TEST_F(DialogTest, AskYesNoAnswersByTheButtons) {
    // The clicks lie near outer corners of the two button areas: the first at the top left of [J],
    // the second at the bottom right of [N].
    headless::scriptClick(181, 236);
    EXPECT_TRUE(askYesNo("DATEN SPEICHERN"));
    headless::scriptClick(460, 250);
    EXPECT_FALSE(askYesNo("DATEN SPEICHERN"));
}

TEST_F(DialogTest, AClickBesideTheButtonsWaitsAndKeepsTheBoxOpen) {
    // A pause lasts its count times delayFactor, so a pause of 10 takes 10 * 4 = 40 virtual
    // milliseconds. With the factor 0 it would take none and the test could not see it.
    delayFactor = 4;
    // x 320 falls in the gap between the buttons, whose texts are looked for in 180 to 280 and 360
    // to 460.
    headless::scriptClick(320, 242);
    const long long before = headless::virtualMilliseconds();
    EXPECT_TRUE(staysOpen([] { askYesNo("DATEN SPEICHERN"); }));
    delayFactor = 0;
    EXPECT_GE(headless::virtualMilliseconds() - before, 40) << "pause of 10 after the click";
}

TEST_F(DialogTest, ThePromptIsCentredInRed) {
    headless::scriptKey('x');
    EXPECT_TRUE(staysOpen([] { askYesNo("DATENSATZ L\x99SCHEN"); }));
    // Characters are 8 pixels wide: 17 * 8 = 136, and 320 - 136 / 2 = 252. \x99 is the Ö of the
    // DOS code page, one byte, so it counts as one character.
    EXPECT_TRUE(screen::textAt(252, 214, "DATENSATZ L\x99SCHEN", 4)) << "17 characters at 252";
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen::findText(180, 235, 280, 250, "[J] A", 0, x, y));
    EXPECT_TRUE(screen::findText(360, 235, 460, 250, "[N] EIN", 0, x, y));
}

TEST_F(DialogTest, ThePointerIsConfinedWhileAskingAndHiddenAfter) {
    headless::scriptMove(0, 479);
    EXPECT_TRUE(staysOpen([] { askYesNo("DATEN SPEICHERN"); }));
    // The move to (0, 479) is cut to the nearest point of the permitted area, here its lower left
    // corner.
    EXPECT_EQ(machine::mouseDriver().x, 170);
    EXPECT_EQ(machine::mouseDriver().y, 260);
    EXPECT_TRUE(machine::mousePointerVisible());

    // The first question was abandoned while waiting. A new machine with the pointer switched on
    // makes sure that it is the finished dialog which hides it.
    headless::installHeadless();
    machine::mouseReset();
    machine::mouseShowPointer();
    headless::scriptMove(0, 479);
    headless::scriptKey('n');
    askYesNo("DATEN SPEICHERN");
    EXPECT_FALSE(machine::mousePointerVisible());
    EXPECT_EQ(machine::mouseDriver().x, 0) << "the whole screen again";
    EXPECT_EQ(machine::mouseDriver().y, 479);
}

TEST_F(DialogTest, AskYesNoPutsTheScreenBackExactly) {
    const std::vector<std::uint8_t> before = picture();
    headless::scriptKey('j');
    askYesNo("DATEN SPEICHERN");
    EXPECT_TRUE(picture() == before);
}

TEST_F(DialogTest, AskYesNoOverADialogKeepsTheSaveSlot) {
    const std::vector<std::uint8_t> before = picture();
    // Stands for a dialog that is already open and has saved the screen under itself. The question
    // must keep what it covers elsewhere, or restoreUnder at the end would bring back the wrong
    // picture.
    saveUnder(30, 190, 530, 325); // the largest dialog of the program
    drawBox(BOX_RAISED, 0, 8, 30, 190, 530, 325, "LISTE");
    const std::vector<std::uint8_t> withDialog = picture();
    headless::scriptKey('n');
    askYesNo("LISTENDRUCK STARTEN");
    EXPECT_TRUE(picture() == withDialog) << "the dialog is back";
    restoreUnder(30, 190, 530, 325);
    EXPECT_TRUE(picture() == before) << "and so is the screen under it";
}

TEST_F(DialogTest, ProductInfoShowsItsPageAndClosesWithEscape) {
    const std::vector<std::uint8_t> before = picture();
    headless::scriptKey(27);
    showProductInfo();
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(machine::mouseDriver().maxY, 479) << "the pointer has the whole screen";
}

TEST_F(DialogTest, ProductInfoClosesWithOk) {
    const std::vector<std::uint8_t> before = picture();
    // Inside the OK icon, which covers 446 to 475 by 271 to 300.
    headless::scriptClick(460, 285);
    showProductInfo();
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(DialogTest, ProductInfoKeepsItsOnlyPage) {
    headless::scriptExtendedKey(machine::SCAN_UP);
    headless::scriptExtendedKey(machine::SCAN_DOWN);
    headless::scriptClick(170, 280); // UP
    headless::scriptClick(210, 280); // DOWN
    headless::scriptKey(13);         // Enter does not close it
    EXPECT_TRUE(staysOpen(showProductInfo));
    EXPECT_TRUE(screen::textAt(190, 190, "PROGRAMM ....... R A D O Z I Z E", 7));
    EXPECT_TRUE(screen::textAt(190, 205, "VERSION ........", 7));
    // The label is 16 characters long; with one blank the number starts at 190 + 17 * 8 = 326.
    EXPECT_TRUE(screen::textAt(326, 205, "1.30", 7));
    EXPECT_TRUE(screen::filledWith(166, 176, 180, 189, 0)) << "the text area";
    EXPECT_TRUE(screen::filledWith(446, 271, 475, 300, 3)) << "the OK icon";
}

TEST_F(DialogTest, ProductInfoConfinesThePointer) {
    headless::scriptMove(639, 479);
    EXPECT_TRUE(staysOpen(showProductInfo));
    EXPECT_EQ(machine::mouseDriver().x, 490);
    EXPECT_EQ(machine::mouseDriver().y, 300);
}

TEST(ExitScreen, DrawsTheBoxWithTheWordEndeAndLeavesTheCursorOnRow18) {
    headless::installHeadless();
    // Old text on row 20, below the box, has to be gone afterwards: the expected text has 3 empty
    // rows, 11 rows of box and 11 empty rows, together 25.
    machine::goToText(1, 20);
    machine::writeConsoleText("ALTER TEXT");
    showExitScreen();
    machine::currentHost().keepTextScreen(machine::textConsole());
    const std::string pad(12, ' ');
    const std::string expected =
        "\n\n\n" + pad + " ┌───────────────────────────────────────────────┐\n" + pad +
        " │ R A D O Z I Z E   VER 1.30                    │\n" + pad +
        "╒═════════════════════════════════════════════════╕\n" + pad +
        "│  ▒█████████ ▒███   ▒███ ▒████████▄  ▒█████████  │\n" + pad +
        "│   ▒███   ▀▀ ▒████▄ ▒███  ▒███  ▀███  ▒███   ▀▀  │\n" + pad +
        "│   ▒█████    ▒███▀██▒███  ▒███  ▒███  ▒█████     │\n" + pad +
        "│   ▒███   ▄▄ ▒███  ▀████  ▒███  ▄███  ▒███   ▄▄  │\n" + pad +
        "│  ▒█████████ ▒███   ▒███ ▒████████▀  ▒█████████  │\n" + pad +
        "╘═════════════════════════════════════════════════╛\n" + pad +
        " │                                               │\n" + pad +
        " ╘═══════════════════════════════════════════════╛\n" + std::string(11, '\n');
    EXPECT_EQ(headless::keptTextScreenLines(), expected);

    const machine::TextConsoleState& console = machine::textConsole();
    EXPECT_EQ(console.cursorColumn, 1);
    EXPECT_EQ(console.cursorRow, 18);
    EXPECT_EQ(console.attribute, 0x07);
    // The text window is back to the full screen, so later output is not held inside the box.
    EXPECT_EQ(console.left, 1);
    EXPECT_EQ(console.bottom, 25);
    // Row 2 of the box: frame in colour 7, title in cyan, on blue.
    EXPECT_EQ(console.cell(14, 5).attribute, 0x17);
    // The frame stands in columns 14 and 62, the title between them in 15 to 61. In an attribute
    // the high digit is the background: 0x13 is cyan on blue.
    EXPECT_EQ(console.cell(15, 5).attribute, 0x13);
    EXPECT_EQ(console.cell(61, 5).attribute, 0x13);
    EXPECT_EQ(console.cell(62, 5).attribute, 0x17);
    EXPECT_EQ(console.cell(63, 14).character, ' ') << "the last text is one short of a row";
    EXPECT_EQ(console.cell(12, 4).attribute, 0x07) << "outside the window";
}

} // namespace
