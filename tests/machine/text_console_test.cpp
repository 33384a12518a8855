/*
 * Writes through the text console's window and cursor calls and checks the characters, attributes
 * and cursor that result. Two coordinate systems meet here, both counted from 1: cells are
 * addressed on the whole screen, while goToText, textColumn and textRow count from the window's
 * upper left corner.
 */
#include <gtest/gtest.h>

#include "machine/text_console.h"
#include "support/headless_fixture.h"

namespace {

class TextConsoleTest : public HeadlessTest {
  protected:
    // Takes the row first, unlike cell, which takes the column first; both end columns are
    // included.
    std::string row(int r, int from, int to) const {
        std::string text;
        for (int c = from; c <= to; ++c) {
            text += static_cast<char>(machine::textConsole().cell(c, r).character);
        }
        return text;
    }
};

TEST_F(TextConsoleTest, OutputWrapsAtTheWindowEdgeAndScrollsPastItsLastRow) {
    machine::setTextWindow(10, 5, 14, 6);
    machine::setTextBackground(1);
    machine::clearTextWindow();
    // The window is 5 columns by 2 rows. ABCDE and FGHIJ fill it, the wrap after J scrolls ABCDE
    // out, and KLM leaves the cursor in column 4.
    machine::writeConsoleText("ABCDEFGHIJKLM");
    EXPECT_EQ(row(5, 10, 14), "FGHIJ");
    EXPECT_EQ(row(6, 10, 14), "KLM  ");
    EXPECT_EQ(machine::textColumn(), 4);
    EXPECT_EQ(machine::textRow(), 2);
    EXPECT_EQ(machine::textConsole().cell(9, 5).character, ' ');
    // The background is the high half of the attribute and the text colour the low half: 1 and 7
    // give 0x17.
    EXPECT_EQ(machine::textConsole().cell(10, 6).attribute, 0x17);
}

TEST_F(TextConsoleTest, PositionsOutsideTheWindowAreIgnored) {
    machine::setTextWindow(13, 4, 63, 14);
    machine::goToText(3, 2);
    // The window is 63 - 13 + 1 = 51 columns wide, so column 52 is refused and the row is not
    // taken either. The cursor stays at screen column 13 + 3 - 1 = 15.
    machine::goToText(52, 1);
    EXPECT_EQ(machine::textColumn(), 3);
    EXPECT_EQ(machine::textRow(), 2);
    EXPECT_EQ(machine::textConsole().cursorColumn, 15);
}

TEST_F(TextConsoleTest, InsertLineMovesRowsDownAndLosesTheLast) {
    machine::setTextWindow(1, 1, 5, 3);
    // One character short of the 15 cells: a fifteenth would wrap and scroll the A row away.
    machine::writeConsoleText("AAAAABBBBBCCCC");
    machine::goToText(1, 2);
    machine::insertTextLine();
    EXPECT_EQ(row(1, 1, 5), "AAAAA");
    EXPECT_EQ(row(2, 1, 5), "     ");
    EXPECT_EQ(row(3, 1, 5), "BBBBB");
}

TEST_F(TextConsoleTest, RecolourKeepsCharacters) {
    machine::writeConsoleText("MENU");
    machine::recolourTextCells(2, 1, 2, 0x9E);
    EXPECT_EQ(row(1, 1, 4), "MENU");
    EXPECT_EQ(machine::textConsole().cell(2, 1).attribute, 0x9E);
    EXPECT_EQ(machine::textConsole().cell(4, 1).attribute, 0x07);
}

TEST_F(TextConsoleTest, ClearFillsTheWindowInItsBackgroundAndHomesTheCursor) {
    machine::writeConsoleText("OUTSIDE");
    machine::setTextWindow(3, 2, 6, 3);
    machine::setTextBackground(7);
    machine::setTextColour(1);
    // Moves the cursor off the corner, so that finding it at 1, 1 afterwards is the work of the
    // clear.
    machine::goToText(2, 2);
    machine::clearTextWindow();
    EXPECT_EQ(row(1, 1, 7), "OUTSIDE");
    EXPECT_EQ(machine::textConsole().cell(3, 2).attribute, 0x71);
    EXPECT_EQ(machine::textConsole().cell(6, 3).attribute, 0x71);
    EXPECT_EQ(machine::textConsole().cell(7, 3).attribute, 0x07);
    EXPECT_EQ(machine::textColumn(), 1);
    EXPECT_EQ(machine::textRow(), 1);
}

TEST_F(TextConsoleTest, LineEndsAndWrapsOnTheLastRowScrollOnlyTheWindow) {
    machine::writeConsoleText("KEEP");
    machine::setTextWindow(2, 2, 4, 3);
    // The third A fills the row and wraps at once, so the cursor is already on the last row and
    // the line end after it scrolls AAA out.
    machine::writeConsoleText("AAA");
    machine::endTextLine();
    machine::writeConsoleText("BB");
    machine::endTextLine();
    EXPECT_EQ(row(2, 2, 4), "BB ");
    EXPECT_EQ(row(3, 2, 4), "   ");
    machine::writeConsoleText("CCC");
    EXPECT_EQ(row(2, 2, 4), "CCC");
    EXPECT_EQ(row(3, 2, 4), "   ");
    EXPECT_EQ(row(1, 1, 4), "KEEP");
    EXPECT_EQ(machine::textRow(), 2);
    EXPECT_EQ(machine::textColumn(), 1);
}

TEST_F(TextConsoleTest, InsertLineWorksInsideTheWindowOnly) {
    machine::writeConsoleText(std::string(80, 'X') + std::string(80, 'Y') + std::string(80, 'Z'));
    machine::setTextWindow(1, 1, 80, 3);
    machine::setTextWindow(11, 1, 20, 3);
    // The cursor is in the top row after the window is set, so all three rows move within columns
    // 11 to 20 and the Z's there are lost.
    machine::insertTextLine();
    EXPECT_EQ(row(1, 9, 22), "XX          XX");
    EXPECT_EQ(row(2, 9, 22), "YYXXXXXXXXXXYY");
    EXPECT_EQ(row(3, 9, 22), "ZZYYYYYYYYYYZZ");
}

} // namespace
