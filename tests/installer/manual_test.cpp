/*
 * Checks how the manual is loaded, shown, scrolled and printed. A test writes SIPPKART.DOC into
 * the directory behind drive A:, queues keys and calls the viewer or the printing directly, or
 * goes through the menu. Shown lines are read back from the console, printed ones from the printer
 * capture or a host file. The virtual clock tells whether a message was held on the screen, since
 * its pause of 1500 ms passes there.
 */
#include "installer/installer_state.h"
#include "installer/manual_file.h"
#include "installer/manual_printing.h"
#include "installer/manual_viewer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

#include "installer_fixture.h"
#include "machine/printer.h"

using installer::installerState;
using installer::printManual;

namespace {

namespace fs = std::filesystem;
using headless::scriptExtendedKey;
using headless::scriptKey;

constexpr std::uint8_t ESCAPE = 27;

// "ZEILE 1" ... as the lines of a manual with CR LF line ends.
std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "ZEILE " + std::to_string(i) + "\r\n";
    }
    return text;
}

class ManualTest : public InstallerTest {
  protected:
    void writeManual(const std::string& bytes) const {
        writeHostFile(source / "SIPPKART.DOC", bytes);
    }

    // Opens the viewer, presses Down and Up as given and stops where the viewer waits next.
    static void viewWith(int downs, int ups = 0) {
        // The keys are queued first because showManual does not come back to the test between two
        // of them.
        for (int i = 0; i < downs; ++i) {
            scriptExtendedKey(machine::SCAN_DOWN);
        }
        for (int i = 0; i < ups; ++i) {
            scriptExtendedKey(machine::SCAN_UP);
        }
        try {
            installer::showManual();
            // No Esc was scripted, so a normal return means that the viewer left by itself.
            FAIL() << "the viewer ended";
        } catch (const headless::ScriptExhausted& exhausted) {
            EXPECT_EQ(exhausted.waitSite, "showManual");
        }
    }

    // The viewer's text rows 1..23 (screen rows 2..24), trailing blanks cut.
    static std::vector<std::string> viewerRows() {
        std::vector<std::string> rows;
        for (int row = 2; row <= 24; ++row) {
            rows.push_back(screenLine(row));
        }
        return rows;
    }

    // The rows expected when lines first..last fill rows 1.. and the rest is empty.
    static std::vector<std::string> rowsOfLines(int first, int last) {
        std::vector<std::string> rows;
        for (int line = first; line <= last; ++line) {
            rows.push_back("ZEILE " + std::to_string(line));
        }
        rows.resize(23);
        return rows;
    }
};

TEST_F(ManualTest, ThirtyLinesScrollDownToTheLastAndNoFurther) {
    writeManual(numberedLines(30));
    struct Case {
        int downs;
        int first;
        int last;
    };
    for (const Case& test : {Case{0, 1, 22}, Case{7, 8, 29}, Case{8, 9, 30}, Case{9, 9, 30}}) {
        viewWith(test.downs);
        EXPECT_EQ(viewerRows(), rowsOfLines(test.first, test.last)) << test.downs << " Downs";
    }
    EXPECT_EQ(screenText(25, 1, 40), " [PFEIL OBEN] & [PFEIL UNTEN] = SCROLLEN");
    EXPECT_EQ(screenText(25, 65, 77), "[ESC] = MENUE");
    EXPECT_EQ(attributeAt(2, 25), 0x13);
    EXPECT_EQ(attributeAt(1, 2), 0x70);
}

TEST_F(ManualTest, UpOnTheFirstPageDoesNothingAndAfterDownsPushesTheBottomDown) {
    writeManual(numberedLines(30));
    viewWith(0, 1);
    EXPECT_EQ(viewerRows(), rowsOfLines(1, 22));
    viewWith(3, 1);
    // Lines 3..25 fill all 23 rows: the line after the page's bottom was pushed down.
    std::vector<std::string> rows = rowsOfLines(3, 25);
    EXPECT_EQ(viewerRows(), rows);
    viewWith(3, 2);
    EXPECT_EQ(viewerRows(), rowsOfLines(2, 24));
}

TEST_F(ManualTest, FiveLinesStayPut) {
    writeManual(numberedLines(5));
    viewWith(2, 1);
    EXPECT_EQ(viewerRows(), rowsOfLines(1, 5));
}

TEST_F(ManualTest, ALongLineShowsItsFirst80CharactersAndFillsItsRow) {
    std::string long81(81, 'A');
    // Character 80 becomes B and character 81 becomes C, so the row must end in B. DRITTE right
    // below it shows that filling the last column adds no empty row.
    long81.replace(79, 2, "BC");
    writeManual(std::string("ERSTE\r\n").append(long81).append("\r\nDRITTE\n"));
    viewWith(0);
    std::vector<std::string> rows = {"ERSTE", long81.substr(0, 80), "DRITTE"};
    rows.resize(23);
    EXPECT_EQ(viewerRows(), rows);
    ASSERT_EQ(installerState.manualLines.size(), 3u);
    EXPECT_EQ(installerState.manualLines[1].length, 80);
    EXPECT_EQ(installerState.manualLines[0].length, 5);
    EXPECT_EQ(installerState.manualLines[0].text, "ERSTE" + std::string(75, ' '));
}

TEST_F(ManualTest, AnEmptyManualShowsAnEmptyPageThatOnlyEscLeaves) {
    writeManual("");
    scriptExtendedKey(machine::SCAN_DOWN);
    scriptExtendedKey(machine::SCAN_UP);
    scriptKey('x');
    scriptKey(ESCAPE);
    installer::showManual();
    // All four keys were taken: had Down, Up or x closed the viewer, the keys after it would still
    // be queued.
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_TRUE(installerState.manualLines.empty());
    // Back on the installer's screen and menu.
    EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
    EXPECT_EQ(screenText(6, 12, 34), " \xB3 I N S T A L L  1.73 ");
}

TEST_F(ManualTest, AMissingManualIsReportedForAWhileInBothActions) {
    for (void (*action)() : {installer::showManual, printManual}) {
        const long long before = headless::virtualMilliseconds();
        // No key is scripted, so an action that waited for one would throw ScriptExhausted. The
        // message has to go away by time alone.
        action();
        EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
        EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
    }
    EXPECT_TRUE(machine::capturedPrinterBytes().empty());
}

TEST_F(ManualTest, PrintingPutsFourBlanksBeforeEveryWholeLineAfterAnEmptyOne) {
    // Longer than the 80 characters the viewer keeps of a line; the printout must hold all 100.
    // The last line has no line end in the file and still gets CR LF on paper.
    const std::string long100(100, 'L');
    writeManual("EINS\r\n\r\n" + long100 + "\nVIER");
    printManual();
    EXPECT_EQ(machine::capturedPrinterBytes(),
              "\r\n    EINS\r\n    \r\n    " + long100 + "\r\n    VIER\r\n");
    EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
}

TEST_F(ManualTest, EscStopsPrintingAfterTheLineBeingPrinted) {
    writeManual(numberedLines(30));
    // The key is already waiting when printing starts, yet the first line goes out complete with
    // its line end.
    machine::hostKeyStroke(ESCAPE, 1);
    printManual();
    EXPECT_EQ(machine::capturedPrinterBytes(), "\r\n    ZEILE 1\r\n");
}

TEST_F(ManualTest, APrinterNotReadyGetsNothing) {
    writeManual(numberedLines(3));
    machine::usePrinterCapture(false);
    const long long before = headless::virtualMilliseconds();
    printManual();
    EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
    EXPECT_TRUE(machine::capturedPrinterBytes().empty());
}

TEST_F(ManualTest, APrinterThatFailsWhilePrintingStopsItWithTheMessage) {
    writeManual(numberedLines(30));
    const fs::path printed = root / "printer.out";
    machine::configurePrinter(printed.string(), "", root.string());
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which would end the test program. Ignored, it lets
    // the write fail with an error that the printing code can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // The empty first line takes 2 bytes and a line such as "    ZEILE 1" with CR LF takes 13, so
    // three lines need 41. A limit of 40 breaks off the third line at its last byte. Lowering the
    // soft limit alone allows it to be raised again afterwards.
    limit.rlim_cur = 40;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const long long before = headless::virtualMilliseconds();
    printManual();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    machine::closePrinter();
    EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
    EXPECT_EQ(fileBytes(printed).substr(0, 13), "\r\n    ZEILE 1");
    EXPECT_EQ(fileBytes(printed).size(), 40u);
}

// The print command fails after the manual has been handed on: the menu
// tells so in the status row while it waits for the next key.
TEST_F(ManualTest, AFailedPrintoutIsShownInTheStatusRowWhileTheMenuWaits) {
    writeManual(numberedLines(3));
    machine::usePrinterCapture(true, true);
    scriptExtendedKey(machine::SCAN_DOWN);
    scriptExtendedKey(machine::SCAN_DOWN);
    scriptKey(13); // DOKUMENTATION DRUCKEN
    scriptExtendedKey(machine::SCAN_UP);
    const long long before = headless::virtualMilliseconds();
    try {
        installer::menuLoop();
        FAIL() << "the menu ended";
    } catch (const headless::ScriptExhausted& exhausted) {
        EXPECT_EQ(exhausted.waitSite, "menuLoop");
    }
    EXPECT_EQ(headless::virtualMilliseconds(), before) << "no pause: the menu goes on";
    EXPECT_EQ(screenText(16, 16, 43), "FEHLER: DRUCKER NICHT BEREIT");
    EXPECT_EQ(highlightedMenuLine(), 1) << "Up after the printout is taken";
    EXPECT_EQ(machine::capturedPrinterBytes(), "\r\n    ZEILE 1\r\n    ZEILE 2\r\n    ZEILE 3\r\n");
}

} // namespace
