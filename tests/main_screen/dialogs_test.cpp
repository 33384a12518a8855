/*
 * Checks the yes/no question, the product information window and the text screen shown at exit,
 * down to single pixels and character cells. The dialog tests queue keys, clicks and moves in the
 * headless script, run the dialog and compare its answer, the pointer limits or the picture. A
 * dialog that gets no answer ends with ScriptExhausted, which staysOpen turns into true; its
 * drawing is then still on the screen to be looked at. The exit screen tests use no fixture and
 * read the text console instead. Pauses are measured in virtual milliseconds, the delay factor
 * times the length of the pause.
 */
#include "main_screen/dialogs.h"

#include <gtest/gtest.h>

#include "common/start_settings.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/text_console.h"
#include "machine/video_memory.h"
#include "shell/program_start.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"

using common::startSettings;

namespace {

class DialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        // The base fixture must be ready before the icon file is written to driveDirectory and
        // loaded. The pattern is painted last, so a test starts from a picture in which a wrongly
        // restored area shows.
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        // A failed assertion here keeps the test body from running without icons.
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
        paintPattern();
    }
    // A picture in which every pixel differs from its neighbours' colours.
    static void paintPattern() {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // A step right adds 7 and a step down adds 3, neither a multiple of 16, so a
                // picture put back one pixel off does not match. The top row starts 0, 7, 14, 5.
                toolkit::setPixel(x, y, (x * 7 + y * 3) % 16);
            }
        }
    }
    // Returns a copy, so a picture taken before a dialog is not changed by its drawing.
    static std::vector<std::uint8_t> picture() { return machine::video().pixels; }
    // Runs the dialog until the script has run out; true when it ran out there.
    template <typename Dialog> static bool staysOpen(Dialog dialog) {
        try {
            dialog();
        } catch (const headless::ScriptExhausted&) {
            // The exception leaves the dialog before it can put the screen back, so the tests can
            // read its box and the confined pointer afterwards.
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
    // Enter answers like J and Escape like N.
    const Case cases[] = {{'J', 0, true},  {'j', 0, true},  {13, 28, true},
                          {'N', 0, false}, {'n', 0, false}, {27, 1, false}};
    for (const Case& c : cases) {
        headless::scriptKey(c.character, c.scanCode);
        EXPECT_EQ(main_screen::askYesNo("DATEN SPEICHERN"), c.yes) << "key " << int{c.character};
        EXPECT_EQ(headless::scriptRemaining(), 0u);
    }
}

TEST_F(DialogTest, AskYesNoIgnoresEveryOtherKey) {
    // Page up, F10, up, left and end have command codes of their own and x has none; neither kind
    // may answer the question.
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
        EXPECT_TRUE(staysOpen([] { main_screen::askYesNo("DATEN SPEICHERN"); }))
            << "key " << int{character} << ", scan code " << int{scanCode};
    }
}

TEST_F(DialogTest, AskYesNoAnswersByTheButtons) {
    // One pixel inside the yes button, which starts at 180, 235; the second click is on the last
    // corner of the no button.
    headless::scriptClick(181, 236);
    EXPECT_TRUE(main_screen::askYesNo("DATEN SPEICHERN"));
    headless::scriptClick(460, 250);
    EXPECT_FALSE(main_screen::askYesNo("DATEN SPEICHERN"));
}

TEST_F(DialogTest, AClickBesideTheButtonsWaitsAndKeepsTheBoxOpen) {
    startSettings.delayFactor = 4;
    headless::scriptClick(320, 242);
    // The click point lies between the buttons. The pause of 10 times the factor of 4 makes 40
    // virtual milliseconds.
    const long long before = headless::virtualMilliseconds();
    EXPECT_TRUE(staysOpen([] { main_screen::askYesNo("DATEN SPEICHERN"); }));
    // The settings are shared by the process, so the factor goes back to 0.
    startSettings.delayFactor = 0;
    EXPECT_GE(headless::virtualMilliseconds() - before, 40) << "pause of 10 after the click";
}

TEST_F(DialogTest, ThePromptIsCentredInRed) {
    headless::scriptKey('x');
    EXPECT_TRUE(staysOpen([] { main_screen::askYesNo("DATENSATZ L\x99SCHEN"); }));
    // Centred on 320 with characters 8 pixels wide: 320 - 4 x 17 = 252.
    EXPECT_TRUE(screen_reading::textAt(252, 214, "DATENSATZ L\x99SCHEN", 4))
        << "17 characters at 252";
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen_reading::findText(180, 235, 280, 250, "[J] A", 0, x, y));
    EXPECT_TRUE(screen_reading::findText(360, 235, 460, 250, "[N] EIN", 0, x, y));
}

TEST_F(DialogTest, ThePromptOffsetIsKeptInEightBits) {
    struct Case {
        std::size_t length;
        int x;
    };
    // w = 4 x length, cut to 8 bits: 64 characters give w 0, 65 give w 4.
    const Case cases[] = {{1, 316}, {22, 232}, {63, 68}, {64, 320}, {65, 316}, {70, 296}};
    // The prompt starts at 320 - w: 63 characters give w 252 and x 68, while 70 give 280, cut to
    // 24, and x 296.
    for (const Case& c : cases) {
        toolkit::setFillColour(0); // a prompt wider than its field writes beside the box
        toolkit::fillRectangle(0, 0, 639, 479);
        const std::string prompt(c.length, 'Q');
        headless::scriptKey('x');
        EXPECT_TRUE(staysOpen([&] { main_screen::askYesNo(prompt); }));
        // Whole characters that fit up to the right screen edge: from x 320 there is room for 40,
        // so a prompt of 64 is compared up to its 40th character.
        const std::size_t visible = std::min<std::size_t>(c.length, (640 - c.x) / 8);
        EXPECT_TRUE(screen_reading::textAt(c.x, 214, prompt.substr(0, visible), 4))
            << c.length << " characters at " << c.x;
    }
}

TEST_F(DialogTest, EveryLeftClickInTheBoxWaitsTenPauseUnits) {
    struct Case {
        int x;
        int y;
        bool yes;
    };
    const Case cases[] = {{180, 235, true}, {280, 250, true}, {360, 235, false}, {460, 250, false}};
    startSettings.delayFactor = 3;
    for (const Case& c : cases) {
        headless::scriptClick(c.x, c.y);
        const long long before = headless::virtualMilliseconds();
        EXPECT_EQ(main_screen::askYesNo("DATEN SPEICHERN"), c.yes) << c.x << ", " << c.y;
        // Exactly 3 x 10: the pause is made once for a click, whichever button it hits.
        EXPECT_EQ(headless::virtualMilliseconds() - before, 30) << c.x << ", " << c.y;
    }
    headless::scriptKey('j');
    const long long before = headless::virtualMilliseconds();
    EXPECT_TRUE(main_screen::askYesNo("DATEN SPEICHERN"));
    EXPECT_EQ(headless::virtualMilliseconds() - before, 0) << "a key answers without waiting";
    startSettings.delayFactor = 0;
}

TEST_F(DialogTest, TheButtonsEndAtTheirRectangles) {
    // Just beside each button the click decides nothing.
    const std::pair<int, int> beside[] = {{179, 242}, {281, 242}, {230, 234}, {230, 251},
                                          {359, 242}, {461, 242}, {410, 234}, {410, 251}};
    // The buttons span 180 to 280 and 360 to 460 across and 235 to 250 down, edges included; each
    // point misses one edge by a pixel.
    for (const auto& [x, y] : beside) {
        headless::scriptClick(x, y);
        EXPECT_TRUE(staysOpen([] { main_screen::askYesNo("DATEN SPEICHERN"); })) << x << ", " << y;
    }
}

TEST_F(DialogTest, ThePointerIsConfinedWhileAskingAndHiddenAfter) {
    // The move to the lower left screen corner is cut to the limits of the question, 170 and 260.
    headless::scriptMove(0, 479);
    EXPECT_TRUE(staysOpen([] { main_screen::askYesNo("DATEN SPEICHERN"); }));
    EXPECT_EQ(machine::mouseDriver().x, 170);
    EXPECT_EQ(machine::mouseDriver().y, 260);
    EXPECT_TRUE(machine::mousePointerVisible());

    // The first part broke off inside the question with the pointer still confined, so host and
    // mouse driver are set up anew.
    headless::installHeadless();
    machine::mouseReset();
    machine::mouseShowPointer();
    headless::scriptMove(0, 479);
    headless::scriptKey('n');
    main_screen::askYesNo("DATEN SPEICHERN");
    EXPECT_FALSE(machine::mousePointerVisible());
    // Lifting the limits does not move the pointer; it takes another move to show that they are
    // gone.
    EXPECT_EQ(machine::mouseDriver().x, 170) << "held where the question kept it";
    EXPECT_EQ(machine::mouseDriver().y, 260);
    headless::scriptMove(0, 479);
    // A scripted move takes effect when the program waits, so a wait is needed before looking.
    machine::waitForHost();
    EXPECT_EQ(machine::mouseDriver().x, 0) << "the whole screen again";
    EXPECT_EQ(machine::mouseDriver().y, 479);
}

TEST_F(DialogTest, AskYesNoPutsTheScreenBackExactly) {
    const std::vector<std::uint8_t> before = picture();
    headless::scriptKey('j');
    main_screen::askYesNo("DATEN SPEICHERN");
    // Compares the whole screen, so an edge of the box left behind would show too.
    EXPECT_TRUE(picture() == before);
}

TEST_F(DialogTest, AskYesNoOverADialogKeepsTheSaveSlot) {
    const std::vector<std::uint8_t> before = picture();
    // Saves before drawing, so that the pattern is what gets kept. If the question used the same
    // save slot, the restore below would put back the dialog's picture instead.
    toolkit::saveUnder({30, 190, 530, 325}); // the largest dialog of the program
    toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, {30, 190, 530, 325}, "LISTE");
    const std::vector<std::uint8_t> withDialog = picture();
    headless::scriptKey('n');
    main_screen::askYesNo("LISTENDRUCK STARTEN");
    EXPECT_TRUE(picture() == withDialog) << "the dialog is back";
    toolkit::restoreUnder({30, 190, 530, 325});
    EXPECT_TRUE(picture() == before) << "and so is the screen under it";
}

TEST_F(DialogTest, ProductInfoShowsItsPageAndClosesWithEscape) {
    const std::vector<std::uint8_t> before = picture();
    headless::scriptKey(27);
    main_screen::showProductInfo();
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(machine::mouseDriver().maxY, 479) << "the pointer has the whole screen";
}

TEST_F(DialogTest, ProductInfoClosesWithOk) {
    const std::vector<std::uint8_t> before = picture();
    // The middle of the OK icon, which spans 445 to 475 across and 270 to 300 down.
    headless::scriptClick(460, 285);
    main_screen::showProductInfo();
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(DialogTest, ProductInfoKeepsItsOnlyPage) {
    headless::scriptExtendedKey(machine::SCAN_UP);
    headless::scriptExtendedKey(machine::SCAN_DOWN);
    headless::scriptClick(170, 280); // UP
    headless::scriptClick(210, 280); // DOWN
    headless::scriptKey(13);         // Enter does not close it
    // One run takes the keys and clicks one after another; if one of them closed the window,
    // staysOpen would be false.
    EXPECT_TRUE(staysOpen(main_screen::showProductInfo));
    EXPECT_TRUE(screen_reading::textAt(190, 190, "PROGRAMM ....... R A D O Z I Z E", 7));
    EXPECT_TRUE(screen_reading::textAt(190, 205, "VERSION ........", 7));
    // The value follows 17 characters of 8 pixels: 190 + 136 = 326.
    EXPECT_TRUE(screen_reading::textAt(326, 205, "1.30", 7));
    EXPECT_TRUE(screen_reading::filledWith(166, 176, 180, 189, 0)) << "the text area";
    EXPECT_TRUE(screen_reading::filledWith(446, 271, 475, 300, 3)) << "the OK icon";
}

TEST_F(DialogTest, ProductInfoConfinesThePointer) {
    headless::scriptMove(639, 479);
    EXPECT_TRUE(staysOpen(main_screen::showProductInfo));
    // 639, 479 is cut to the lower right limit; the next test finds the upper left one at 150,
    // 160.
    EXPECT_EQ(machine::mouseDriver().x, 490);
    EXPECT_EQ(machine::mouseDriver().y, 300);
}

TEST_F(DialogTest, ProductInfoConfinesThePointerAtBothCorners) {
    machine::mouseShowPointer();
    headless::scriptMove(0, 0);
    EXPECT_TRUE(staysOpen(main_screen::showProductInfo));
    EXPECT_EQ(machine::mouseDriver().x, 150);
    EXPECT_EQ(machine::mouseDriver().y, 160);
    EXPECT_TRUE(machine::mousePointerVisible());
}

TEST_F(DialogTest, ProductInfoDrawsItsWindowAndThreeIcons) {
    headless::scriptKey('x');
    EXPECT_TRUE(staysOpen(main_screen::showProductInfo));
    // The test icons are filled with colours 1, 2, 3 in file order UP, DOWN, OK.
    struct Case {
        const char* name;
        int x;
        int y;
        int colour;
    };
    const Case icons[] = {{"UP", 165, 270, 1}, {"DOWN", 205, 270, 2}, {"OK", 445, 270, 3}};
    for (const Case& icon : icons) {
        // Leaves out the icon's first row and column and compares the 30 x 30 pixels after them.
        EXPECT_TRUE(screen_reading::filledWith(icon.x + 1, icon.y + 1, icon.x + 30, icon.y + 30,
                                               icon.colour))
            << icon.name;
    }
    EXPECT_TRUE(screen_reading::filledWith(240, 270, 440, 300, 8))
        << "the window between the icons";
    EXPECT_TRUE(screen_reading::filledWith(158, 168, 162, 312, 8)) << "the window's left margin";
    EXPECT_TRUE(screen_reading::filledWith(167, 177, 473, 185, 0))
        << "the text area above the lines";
    // Equal counts mean that the colour does not occur outside the inner rectangle, whatever the
    // letters look like.
    EXPECT_EQ(screen_reading::countColour(167, 177, 473, 258, 7),
              screen_reading::countColour(190, 190, 457, 212, 7))
        << "nothing but the three lines in colour 7";
}

TEST_F(DialogTest, ProductInfoClosesOnlyOnOk) {
    // Beside OK, and on UP and DOWN, a click leaves the window open.
    const std::pair<int, int> points[] = {
        {444, 285}, {476, 285}, {460, 269}, {170, 280}, {210, 280}};
    // The first three points miss the OK icon by one pixel; the other two hit UP and DOWN, which
    // close nothing.
    for (const auto& [x, y] : points) {
        headless::scriptClick(x, y);
        EXPECT_TRUE(staysOpen(main_screen::showProductInfo)) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{445, 270}, std::pair{475, 300}}) {
        headless::scriptClick(x, y);
        // False means that the dialog returned by itself, so both corners belong to the icon.
        EXPECT_FALSE(staysOpen(main_screen::showProductInfo)) << x << ", " << y;
    }
}

TEST(ExitScreen, DrawsTheBoxWithTheWordEndeAndLeavesTheCursorOnRow18) {
    headless::installHeadless();
    machine::goToText(1, 20);
    // Old text that must be gone: the expected screen is 3 empty lines, the 11 rows of the box and
    // 11 empty lines, 25 together.
    machine::writeConsoleText("ALTER TEXT");
    main_screen::showExitScreen();
    machine::currentHost().keepTextScreen(machine::textConsole());
    // The box stands in a window that starts at column 13, behind 12 blanks.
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
    EXPECT_EQ(console.left, 1);
    EXPECT_EQ(console.bottom, 25);
    // Row 2 of the box: frame in colour 7, title in cyan, on blue.
    EXPECT_EQ(console.cell(14, 5).attribute, 0x17);
    // The high digit of an attribute is the background and the low one the text colour, so 0x13 is
    // cyan, 3, on blue, 1. The title cells run from column 15 to 61.
    EXPECT_EQ(console.cell(15, 5).attribute, 0x13);
    EXPECT_EQ(console.cell(61, 5).attribute, 0x13);
    EXPECT_EQ(console.cell(62, 5).attribute, 0x17);
    EXPECT_EQ(console.cell(63, 14).character, ' ') << "the last text is one short of a row";
    EXPECT_EQ(console.cell(12, 4).attribute, 0x07) << "outside the window";
}

TEST(ExitScreen, WritesItsRowsInCodePage437AndItsColoursIntoTheWindow) {
    headless::installHeadless();
    main_screen::showExitScreen();
    // A row has 51 cells. The thin frame has a blank outside each corner, 1 + 1 + 47 + 1 + 1,
    // while the double one takes the full width, 1 + 49 + 1.
    const std::string single(47, '\xC4');
    const std::string doubled(49, '\xCD');
    const std::string rows[11] = {
        " \xDA" + single + "\xBF ",
        " \xB3 R A D O Z I Z E   VER 1.30" + std::string(20, ' ') + "\xB3 ",
        "\xD5" + doubled + "\xB8",
        "\xB3  \xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB \xB1\xDB\xDB\xDB   \xB1\xDB\xDB\xDB "
        "\xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDC  \xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB  \xB3",
        "\xB3   \xB1\xDB\xDB\xDB   \xDF\xDF \xB1\xDB\xDB\xDB\xDB\xDC \xB1\xDB\xDB\xDB  "
        "\xB1\xDB\xDB\xDB  \xDF\xDB\xDB\xDB  \xB1\xDB\xDB\xDB   \xDF\xDF  \xB3",
        "\xB3   \xB1\xDB\xDB\xDB\xDB\xDB    \xB1\xDB\xDB\xDB\xDF\xDB\xDB\xB1\xDB\xDB\xDB  "
        "\xB1\xDB\xDB\xDB  \xB1\xDB\xDB\xDB  \xB1\xDB\xDB\xDB\xDB\xDB     \xB3",
        "\xB3   \xB1\xDB\xDB\xDB   \xDC\xDC \xB1\xDB\xDB\xDB  \xDF\xDB\xDB\xDB\xDB  "
        "\xB1\xDB\xDB\xDB  \xDC\xDB\xDB\xDB  \xB1\xDB\xDB\xDB   \xDC\xDC  \xB3",
        "\xB3  \xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB \xB1\xDB\xDB\xDB   \xB1\xDB\xDB\xDB "
        "\xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDF  \xB1\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB  \xB3",
        "\xD4" + doubled + "\xBE",
        " \xB3" + std::string(47, ' ') + "\xB3 ",
        // Fifty characters; the window's last cell stays blank.
        " \xD4" + std::string(47, '\xCD') + "\xBE ",
    };
    const machine::TextConsoleState& console = machine::textConsole();
    for (int row = 1; row <= 11; ++row) {
        const std::string& text = rows[row - 1];
        // Stops here before the loop below would index past the end of a short row.
        ASSERT_EQ(text.size(), 51u) << "row " << row;
        for (int column = 1; column <= 51; ++column) {
            // The window starts at column 13 and row 4, so the box's row 1, column 1 is cell 13,
            // 4.
            const machine::TextCell& cell = console.cell(12 + column, 3 + row);
            // The cells between the frame at box columns 2 and 50; box column 3 is screen column
            // 15.
            const bool title = row == 2 && column >= 3 && column <= 49;
            // The cast keeps bytes above 0x7F positive where char is signed.
            EXPECT_EQ(cell.character, static_cast<std::uint8_t>(text[column - 1]))
                << "row " << row << ", column " << column;
            EXPECT_EQ(cell.attribute, title ? 0x13 : 0x17)
                << "row " << row << ", column " << column;
        }
    }
    // Around the window the screen is cleared in the standard colours.
    for (int row = 3; row <= 15; ++row) {
        // Columns 12 and 64 and, in the next loop, rows 3 and 15 form the ring just outside the
        // window, which covers columns 13 to 63 and rows 4 to 14.
        for (const int column : {12, 64}) {
            EXPECT_EQ(console.cell(column, row), (machine::TextCell{' ', 0x07}))
                << column << ", " << row;
        }
    }
    for (int column = 12; column <= 64; ++column) {
        for (const int row : {3, 15}) {
            EXPECT_EQ(console.cell(column, row), (machine::TextCell{' ', 0x07}))
                << column << ", " << row;
        }
    }
    // The output window is the full 80 x 25 screen again, so later text is not held inside the
    // box.
    EXPECT_EQ(console.left, 1);
    EXPECT_EQ(console.top, 1);
    EXPECT_EQ(console.right, 80);
    EXPECT_EQ(console.bottom, 25);
    EXPECT_EQ(console.cursorColumn, 1);
    EXPECT_EQ(console.cursorRow, 18);
    EXPECT_EQ(console.attribute, 0x07);
}

} // namespace
