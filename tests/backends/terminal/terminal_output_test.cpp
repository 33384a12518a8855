/*
 * Checks how the text console's screen is written to a terminal or a file when the program ends.
 * The tests fill the console through the machine's text functions, let writeTextScreen write it
 * into memory, and compare the bytes, colour codes included. Two tables check the decisions around
 * it: which row is the last one kept, and which kind of colours the output gets.
 */
#include "backends/terminal/terminal_output.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/text_console.h"
#include "machine/video_memory.h"
#include "support/headless_fixture.h"

namespace {

using terminal::TerminalColours;

// Returns what writeTextScreen writes for the current console. The memory stream sets buffer and
// size reliably only once it is flushed or closed, so fclose comes before the copy; the buffer
// then belongs to the caller and is freed.
std::string written(TerminalColours colours) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    terminal::writeTextScreen(out, machine::textConsole(), colours);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// A small closing screen: a blue box of box-drawing characters at columns
// 13..63 of rows 4..6, the cursor on row 9 in the standard colours.
void writeClosingBox() {
    machine::resetTextConsole();
    machine::clearTextWindow();
    machine::setTextWindow(13, 4, 63, 6);
    // The background must be set before the window is cleared, since clearing fills its 51 columns
    // and 3 rows with that colour.
    machine::setTextBackground(1);
    machine::clearTextWindow();
    machine::setTextColour(7);
    machine::writeConsoleText("\xC9\xCD\xCD\xBB");
    // Positions count from the window's corner: column 1, row 2 is column 13, row 5 of the screen.
    // The window is set back to the full screen below so that row 9 means the screen's own row 9.
    machine::goToText(1, 2);
    machine::setTextColour(3);
    machine::writeConsoleText("\xBA \x8E\x99\x9A\xE1 \xB1\xDB\xDC");
    machine::setTextWindow(1, 1, 80, 25);
    machine::setTextColour(7);
    machine::setTextBackground(0);
    machine::goToText(1, 9);
}

class TerminalOutputTest : public HeadlessTest {};

TEST_F(TerminalOutputTest, PlainTextIsUtf8WithoutCodesAndKeepsRowsAboveTheCursor) {
    writeClosingBox();
    const std::string blanks(12, ' ');
    // Without colours the blanks after the text are dropped, although the box is blue there. The
    // four line ends at the close belong to rows 5 to 8; the cursor's row 9 is not written.
    const std::string expected = "\n\n\n" + blanks + "\u2554\u2550\u2550\u2557" + "\n" + blanks +
                                 "\u2551 \u00C4\u00D6\u00DC\u00DF \u2592\u2588\u2584\n\n\n\n";
    EXPECT_EQ(written(TerminalColours::none), expected);
}

TEST_F(TerminalOutputTest, KeptRowsFollowTheCursorOrTheLastContent) {
    struct Case {
        const char* what;
        int textRow;   // where a text stands, 0 for none
        int cursorRow; // where the cursor is left
        int expectedLastRow;
    };
    // The expected row is the larger of the text's row and the row above the cursor: text on 3
    // with the cursor on 18 gives 17, text on 12 with the cursor on 5 gives 12.
    const Case cases[] = {
        {"an error line leaves the cursor below it", 1, 2, 1},
        {"text written without a line end", 1, 1, 1},
        {"the cursor far below the text", 3, 18, 17},
        {"text below the cursor", 12, 5, 12},
        {"an empty screen, cursor at the top", 0, 1, 0},
        {"the cursor on the last row", 0, 25, 24},
    };
    for (const Case& c : cases) {
        machine::resetTextConsole();
        if (c.textRow > 0) {
            machine::goToText(1, c.textRow);
            machine::writeConsoleText("FEHLER: ICONS NICHT GEFUNDEN..");
        }
        // Set after the text is placed, because goToText moves the cursor as well.
        machine::textConsole().cursorRow = c.cursorRow;
        EXPECT_EQ(terminal::lastKeptRow(machine::textConsole()), c.expectedLastRow) << c.what;
    }
}

TEST_F(TerminalOutputTest, BasicColoursSetEveryColourChangeAndResetAtEachLineEnd) {
    writeClosingBox();
    const std::string text = written(TerminalColours::basic);
    const std::string blanks(12, ' ');
    // Light grey on blue, cyan on blue, light grey on blue: the box's blue runs to column 63.
    const std::string row4 =
        blanks + "\x1b[0;37;44m\u2554\u2550\u2550\u2557" + std::string(47, ' ') + "\x1b[0m\n";
    const std::string row5 = blanks +
                             "\x1b[0;36;44m\u2551 \u00C4\u00D6\u00DC\u00DF \u2592\u2588\u2584" +
                             "\x1b[0;37;44m" + std::string(41, ' ') + "\x1b[0m\n";
    // Blue blanks are visible, so they are kept: 4 characters and 47 blanks in row 4, 10 and 41 in
    // row 5, 51 blanks here. Rows 7 and 8 have the standard colours and shrink to bare line ends.
    const std::string row6 = blanks + "\x1b[0;37;44m" + std::string(51, ' ') + "\x1b[0m\n";
    EXPECT_EQ(text, "\n\n\n" + row4 + row5 + row6 + "\n\n");
}

TEST_F(TerminalOutputTest, StandardColoursUseTheTerminalsOwnAndOthersAreSet) {
    struct Case {
        std::uint8_t attribute;
        const char* expectedLine;
    };
    // The low four bits are the text colour, the next three the background, the top bit blinking:
    // 0x1E is colour 14 on 1, written as 93 and 44. A black background gets no code, and light
    // grey text gets 37 only on a coloured background, as in the box above.
    const Case cases[] = {
        {0x07, "X\n"},                     // light grey on black: the terminal's colours
        {0x0C, "\x1b[0;91mX\x1b[0m\n"},    // light red on black
        {0x87, "\x1b[0;5mX\x1b[0m\n"},     // blinking
        {0x1E, "\x1b[0;93;44mX\x1b[0m\n"}, // yellow on blue
        {0x70, "\x1b[0;30;47mX\x1b[0m\n"}, // black on light grey
    };
    for (const Case& c : cases) {
        machine::resetTextConsole();
        machine::textConsole().attribute = c.attribute;
        machine::writeConsoleText("X");
        machine::endTextLine();
        EXPECT_EQ(written(TerminalColours::basic), c.expectedLine) << int{c.attribute};
    }
}

TEST_F(TerminalOutputTest, DirectColoursShowARedefinedColour) {
    machine::resetTextConsole();
    machine::textConsole().attribute = 0x18; // colour 8 on blue
    machine::writeConsoleText("X");
    machine::endTextLine();
    // Changed after the X was written: colours are looked up when the screen is output. 36 of 63
    // becomes 145 of 255, and index 246 is the nearby grey 148.
    machine::video().colourRegisters[56] = {36, 36, 36}; // colour 8's register
    EXPECT_EQ(written(TerminalColours::direct), "\x1b[0;38;2;145;145;145;48;2;0;0;170mX\x1b[0m\n");
    EXPECT_EQ(written(TerminalColours::indexed), "\x1b[0;38;5;246;48;5;19mX\x1b[0m\n");
}

TEST_F(TerminalOutputTest, ColoursOfTheOutputFollowTerminalAndSettings) {
    struct Case {
        bool isTerminal;
        const char* term;
        const char* colorTerm;
        TerminalColours expected;
    };
    // Earlier conditions win: output that is no terminal stays plain even with truecolor set, and
    // a direct-colour setting outweighs the terminal's name. A terminal without a name gets the
    // basic colours.
    const Case cases[] = {
        {false, "xterm-256color", "truecolor", TerminalColours::none},
        {true, "dumb", nullptr, TerminalColours::none},
        {true, "xterm-256color", "truecolor", TerminalColours::direct},
        {true, "xterm", "24bit", TerminalColours::direct},
        {true, "xterm-256color", nullptr, TerminalColours::indexed},
        {true, "linux", nullptr, TerminalColours::basic},
        {true, nullptr, nullptr, TerminalColours::basic},
    };
    for (const Case& c : cases) {
        // Null settings are replaced by a text in the message, as streaming a null character
        // pointer is undefined.
        EXPECT_EQ(terminal::terminalColoursOf(c.isTerminal, c.term, c.colorTerm), c.expected)
            << c.isTerminal << " " << (c.term ? c.term : "(null)") << " "
            << (c.colorTerm ? c.colorTerm : "(null)");
    }
}

} // namespace
