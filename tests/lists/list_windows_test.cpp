/*
 * Drives the address, telephone and birthday list windows with scripted input and checks their
 * rows, messages and printed bytes. staysOpen runs a window until the script is used up, so its
 * last state can be read from the screen; the printing tests queue Esc instead when the window has
 * to return. Each opening starts at the top again, so a whole scrolling path is queued before the
 * call. lines and placed build the expected printouts column by column.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"
#include "file_commands/save_and_load_commands.h"
#include "lists/address_list.h"
#include "lists/list_state.h"
#include "lists/person_list.h"
#include "lists/selection.h"
#include "machine/printer.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

using cards::ListKind;
using lists::showAddressList;
using lists::showPersonList;

namespace {

// The printer file's bytes as a list of lines, each ended by CR LF.
std::string lines(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& text : texts) {
        // The last text gets its CR LF too, so an empty text stands for an empty line.
        bytes += text + "\r\n";
    }
    return bytes;
}

// A line of the width with texts placed from 1-based columns.
std::string placed(std::size_t width,
                   std::initializer_list<std::pair<std::size_t, std::string>> parts) {
    std::string line(width, ' ');
    for (const auto& [column, text] : parts) {
        // Columns count from 1, so column 0 or one more than a place past the end throws. Later
        // parts overwrite earlier ones, and a text that runs over the width makes the line longer.
        line.replace(column - 1, text.size(), text);
    }
    return line;
}

// The list windows on the headless machine. A window stays open while the
// script runs out, so that the test can look at it.
class ListWindowTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
        // Day, month, year: the ages in the birthday tests are worked out for 10 May 2000, not for
        // the day the tests run.
        cards::cardModel.today = {10, 5, 2000};
    }

    // True when the command ran until the script was used up.
    template <typename Command> static bool staysOpen(Command command) {
        try {
            command();
        } catch (const headless::ScriptExhausted&) {
            return true;
        }
        // The command returned by itself, as it does after Esc or when there is nothing to list.
        return false;
    }

    static void addNumberedCards(int count) {
        for (int i = 1; i <= count; ++i) {
            // The leading zero makes the order by name the order by number; without it N10 would
            // come before N2.
            std::string name = "N" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            cards::CardNode* node = addCard(name, "VORNAME");
            // The telephone list leaves out cards without a number, so each card gets one, ending
            // in its own number.
            node->card.phone.set("0221 " + std::to_string(i));
            node->card.postcode.set("5066" + std::to_string(i % 10));
        }
    }

    // The list row i (1..8): its first characters in the card colour.
    static bool rowStartsWith(int row, std::string_view text) {
        // Cells are 8 by 16 pixels: row 1 is text row 13, so it starts at y 208, and column 6 at x
        // 48.
        return screen_reading::cellTextAt(12 + row, 6, text, 9);
    }
    // Nothing written in row i: its first 52 cells are black (the last cell
    // of a telephone or birthday row covers the row area's right border).
    static bool rowIsEmpty(int row) {
        return screen_reading::filledWith(48, 16 * (12 + row), 48 + 52 * 8 - 1,
                                          16 * (12 + row) + 15, 0);
    }
};

TEST_F(ListWindowTest, AnAddressListOfFiveRowsDoesNotScroll) {
    addNumberedCards(5);
    // Three ways to scroll are tried in turn. Five entries fit into the eight rows, so N01 must
    // stay on top after each.
    headless::scriptClick(460, 410); // DOWN
    headless::scriptExtendedKey(79); // End
    headless::scriptClick(505, 275); // the vertical track
    ASSERT_TRUE(staysOpen(showAddressList));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(rowStartsWith(row, "N0" + std::to_string(row))) << row;
    }
    EXPECT_TRUE(rowIsEmpty(6));
    EXPECT_TRUE(screen_reading::statusShows("LISTE ZEIGEN"));
}

TEST_F(ListWindowTest, AnAddressListOfTwentyScrollsByEndTrackWheelAndSideways) {
    addNumberedCards(20);
    // End puts the last entry into the bottom row: 20 entries less 8 rows give top 12, so row 1
    // shows N13.
    headless::scriptExtendedKey(79);
    ASSERT_TRUE(staysOpen(showAddressList));
    EXPECT_TRUE(rowStartsWith(1, "N13"));
    EXPECT_TRUE(rowStartsWith(8, "N20"));

    headless::scriptClick(505, 275);
    ASSERT_TRUE(staysOpen(showAddressList));
    EXPECT_TRUE(rowStartsWith(1, "N11")) << "20 x 60 / 120 = top 10";

    headless::scriptWheel(2);
    // Positive notches scroll down and negative ones up: 2 - 1 leaves top 1, which shows N02 and
    // also proves that the window had opened at top 0 again.
    headless::scriptWheel(-1);
    ASSERT_TRUE(staysOpen(showAddressList));
    EXPECT_TRUE(rowStartsWith(1, "N02")) << "one row per notch";

    headless::scriptClick(300, 365); // the horizontal track: column offset 60
    ASSERT_TRUE(staysOpen(showAddressList));
    EXPECT_TRUE(rowStartsWith(1, "50661 ")) << "the postcode stands in column 61";
    // The click is repeated because the new window starts at column offset 0. Left then goes back
    // to 59, which brings the blank before the postcode into view.
    headless::scriptClick(300, 365);
    headless::scriptExtendedKey(75); // Left: offset 59
    ASSERT_TRUE(staysOpen(showAddressList));
    EXPECT_TRUE(rowStartsWith(1, " 50661"));
}

TEST_F(ListWindowTest, ClosingPutsBackTheScreenAndTheBackgroundBelowTheSavedPart) {
    addNumberedCards(3);
    // Colour 5 differs from the background colour 6, so the checks can tell the part restored from
    // the save slot, down to y 325, from the part below it that is only filled.
    toolkit::setFillColour(5);
    toolkit::fillRectangle(0, 0, 639, 479);
    headless::scriptKey(27);
    showAddressList();
    EXPECT_TRUE(screen_reading::filledWith(30, 190, 530, 325, 5)) << "restored from the save slot";
    EXPECT_TRUE(screen_reading::filledWith(30, 326, 530, 440, 6)) << "filled with the background";
    EXPECT_TRUE(screen_reading::filledWith(531, 190, 639, 440, 5));
}

TEST_F(ListWindowTest, ListsNeedTwoCardsAndAMatch) {
    addCard("ALLEIN");
    // One card is too few for either list. None of the calls in this test may wait for input:
    // nothing is queued, so waiting would throw and fail the test.
    showAddressList();
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: ZUWENIG DATEN.."));
    showPersonList(ListKind::phone);
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: ZUWENIG DATEN.."));
    addCard("OHNE");
    // Two cards are enough to start, but neither has a birth date, so the list has no entry. The
    // two windows word this message differently.
    showPersonList(ListKind::birthday);
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: KEINE ZUTREFFENDE DATEN.."));
    lists::listState.filter.active = true;
    lists::listState.filter.namePrefix = "X";
    showAddressList();
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: KEINE ZUTREFFENDEN DATEN.."));
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(ListWindowTest, TheBirthdayListShowsDatesNamesAndAgesInBirthdayOrder) {
    addCard("ALT", "OTTO")->card.bornOn.set("31.12.1950");
    addCard("NEU", "NINA")->card.bornOn.set("01.01.1990");
    addCard("HEUTE", "HANS")->card.bornOn.set("10.05.1970");
    // Has no birth date and must be missing from the list, which leaves row 4 empty.
    addCard("OHNE", "OLAF");
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::birthday); }));
    const auto row = [](const char* born, const char* first, const char* name, const char* age) {
        return placed(53, {{1, born}, {12, first}, {28, name}, {47, age}});
    };
    // Sorted by month and day, not by year: 01.01., 10.05., 31.12. The ages are right-aligned in
    // three places: 1990 gives 10, and 1950 gives 49 because the birthday in December is still to
    // come.
    EXPECT_TRUE(rowStartsWith(1, row("01.01.1990", "NINA", "NEU", " 10")));
    EXPECT_TRUE(rowStartsWith(2, row("10.05.1970", "HANS", "HEUTE", " 29")))
        << "the birthday itself still shows the year before";
    EXPECT_TRUE(rowStartsWith(3, row("31.12.1950", "OTTO", "ALT", " 49")));
    EXPECT_TRUE(rowIsEmpty(4));
    EXPECT_TRUE(screen_reading::statusShows("GEBURTSTAGE"));
}

TEST_F(ListWindowTest, TheTelephoneListOfTwentyEndsAtTopTwelveAndHeldArrowsStopAtTheEnds) {
    addNumberedCards(20);
    headless::scriptExtendedKey(79);
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::phone); }));
    EXPECT_TRUE(rowStartsWith(1, placed(53, {{1, "N13"}, {17, "VORNAME"}, {33, "0221 13"}})));
    // The telephone window has its track 10 pixels further left than the address window; the same
    // height again leads to top 10.
    headless::scriptClick(495, 275);
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::phone); }));
    EXPECT_TRUE(rowStartsWith(1, "N11"));
    headless::scriptWheel(1);
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::phone); }));
    EXPECT_TRUE(rowStartsWith(1, "N02"));
}

// Holding the button on an arrow of the vertical bar scrolls row by row to
// the list's end and stops there, in both windows.
TEST_F(ListWindowTest, HeldVerticalArrowsScrollToEitherEnd) {
    struct Case {
        const char* list;
        // Captureless lambdas convert to this pointer, so both windows run through the same
        // checks.
        void (*show)();
        int arrowX;
        int downArrowY;
        int upArrowY;
    };
    const Case cases[] = {
        {"address", [] { showAddressList(); }, 505, 332, 207},
        {"telephone", [] { showPersonList(ListKind::phone); }, 495, 330, 210},
    };
    addNumberedCards(20);
    const auto hold = [](int x, int y) {
        headless::scriptMove(x, y);
        headless::scriptPress(toolkit::LEFT_BUTTON);
        // The wait between press and release is what holds the button; the 2000 ms are enough for
        // the 12 rows from one end of the list to the other.
        headless::scriptWait(2000);
        headless::scriptRelease(toolkit::LEFT_BUTTON);
    };
    for (const Case& c : cases) {
        hold(c.arrowX, c.downArrowY);
        ASSERT_TRUE(staysOpen(c.show)) << c.list;
        EXPECT_TRUE(rowStartsWith(1, "N13")) << c.list;
        EXPECT_TRUE(rowStartsWith(8, "N20")) << c.list;
        // Goes to the lower end first, since the up arrow would have nothing to scroll in a window
        // that opens at the top.
        hold(c.arrowX, c.downArrowY);
        hold(c.arrowX, c.upArrowY);
        ASSERT_TRUE(staysOpen(c.show)) << c.list;
        EXPECT_TRUE(rowStartsWith(1, "N01")) << c.list;
    }
}

TEST_F(ListWindowTest, TheAddressListPrintsTwoLinesAnEntryWithAndWithoutAFileName) {
    cards::CardNode* meier = addCard("MEIER", "ANNA");
    meier->card.street.set("HAUPTSTR. 1");
    meier->card.postcode.set("50667");
    meier->card.town.set("K\x99LN");
    meier->card.phone.set("0221 123");
    // Has a town but no postcode: the blank between the two is still printed, so ULM starts in
    // column 26 and not 25.
    addCard("BAUER", "BEN")->card.town.set("ULM");
    addCard("ZANDER", "ZOE");
    // Each entry takes two lines and an empty one, sorted by name and not in the order added. The
    // lines keep their 79 characters even where the fields are empty, as for ZANDER.
    const std::string entries =
        lines({placed(79, {{9, "BAUER"}}), placed(79, {{9, "BEN"}, {26, "ULM"}}), "",
               placed(79, {{9, "MEIER"}, {25, "HAUPTSTR. 1"}}),
               placed(79, {{9, "ANNA"}, {25, "50667 K\x99LN"}, {59, "0221 123"}}), "",
               placed(79, {{9, "ZANDER"}}), placed(79, {{9, "ZOE"}}), ""});

    headless::scriptClick(285, 410); // DRUCKER
    headless::scriptKey('J');
    // Closes the window after printing, so that the call returns; otherwise it would throw when
    // the script runs out.
    headless::scriptKey(27);
    showAddressList();
    EXPECT_EQ(machine::capturedPrinterBytes(), lines({""}) + entries + lines({""}));

    // Begins a new capture, so that the second comparison does not include the first printout.
    machine::usePrinterCapture(true);
    // With a file name, the heading line and one more empty line come before the entries; the
    // entries themselves do not change.
    cards::cardModel.fileName = "FAMILIE";
    headless::scriptClick(285, 410);
    headless::scriptKey('J');
    headless::scriptKey(27);
    showAddressList();
    EXPECT_EQ(machine::capturedPrinterBytes(),
              lines({"", "        DATEI: FAMILIE", ""}) + entries + lines({""}));
}

TEST_F(ListWindowTest, TheTelephoneListPrintsEightyCharacterLinesAndANotReadyPrinterNothing) {
    addCard("MEIER", "ANNA")->card.phone.set("0221 123");
    addCard("BAUER", "BEN")->card.phone.set("0731 9");
    // Has no telephone number and must not be printed.
    addCard("OHNE", "OLAF");
    headless::scriptClick(285, 375);
    headless::scriptKey('J');
    headless::scriptKey(27);
    showPersonList(ListKind::phone);
    // The printed columns are those of the screen moved right by ten: 1, 17 and 33 become 11, 27
    // and 43.
    EXPECT_EQ(machine::capturedPrinterBytes(),
              lines({"", placed(80, {{11, "BAUER"}, {27, "BEN"}, {43, "0731 9"}}),
                     placed(80, {{11, "MEIER"}, {27, "ANNA"}, {43, "0221 123"}}), "", ""}));

    machine::usePrinterCapture(false);
    headless::scriptClick(285, 375);
    headless::scriptKey('J');
    // No Esc is queued: after the error the window has to stay open, and the message is read from
    // its status line.
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::phone); }));
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: DRUCKER NICHT BEREIT"));
    EXPECT_EQ(machine::capturedPrinterBytes(), "");

    machine::usePrinterCapture(true);
    headless::scriptClick(285, 375);
    // The printer is ready this time, so the empty capture can only come from the answer.
    headless::scriptKey('N');
    ASSERT_TRUE(staysOpen([] { showPersonList(ListKind::phone); }));
    EXPECT_EQ(machine::capturedPrinterBytes(), "") << "answered no";
}

TEST_F(ListWindowTest, TheBirthdayListPrintsDatesNamesAndAges) {
    addCard("ALT", "OTTO")->card.bornOn.set("31.12.1950");
    addCard("NEU", "NINA")->card.bornOn.set("01.01.1990");
    headless::scriptClick(285, 375);
    headless::scriptKey('J');
    headless::scriptKey(27);
    showPersonList(ListKind::birthday);
    EXPECT_EQ(
        machine::capturedPrinterBytes(),
        lines({"", placed(80, {{11, "01.01.1990"}, {22, "NINA"}, {38, "NEU"}, {57, " 10"}}),
               placed(80, {{11, "31.12.1950"}, {22, "OTTO"}, {38, "ALT"}, {57, " 49"}}), "", ""}));
}

// A printer command gets each list as one printout: one job, not one a line.
TEST_F(ListWindowTest, APrinterCommandGetsTheWholeListAsOnePrintout) {
    const std::string output = hostPath("jobs.txt");
    // The command appends its input to the file and then a JOB line, so the file holds one JOB for
    // every time the command was run.
    machine::configurePrinter("|cat >> '" + output + "'; echo JOB >> '" + output + "'", "CP437",
                              driveDirectory);
    addCard("MEIER", "ANNA")->card.phone.set("0221 1");
    addCard("BAUER", "BEN")->card.phone.set("0731 2");
    addCard("ZANDER", "ZOE")->card.phone.set("0711 3");
    headless::scriptClick(285, 375);
    headless::scriptKey('J');
    headless::scriptKey(27);
    showPersonList(ListKind::phone);
    // Must come before the file is read: cat ends only when its input is closed, and JOB is
    // written after that.
    machine::closePrinter();
    const std::string printed = fileBytes("jobs.txt");
    // "JOB" and its line feed are 4 characters. The first JOB found must be those last four, so a
    // job for each line would put one earlier and fail.
    EXPECT_EQ(printed.find("JOB"), printed.size() - 4) << printed;
    EXPECT_NE(printed.find("ZANDER"), std::string::npos);
    // Goes back to the capture, so that the shell command does not stay set as the printer.
    machine::usePrinterCapture(true);
}

} // namespace
