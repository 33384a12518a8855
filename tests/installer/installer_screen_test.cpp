/*
 * Checks the installer's panel, menu, contact screen and closing message by reading the text
 * console cell by cell. The fixture has drawn the screen and the menu before a test begins; the
 * test queues its keys and then starts the menu, which takes them until none are left. The next
 * wait throws ScriptExhausted, which gives control back from a loop that would otherwise go on.
 * The console, the palette and the reported screen name keep what the installer last set, and that
 * is compared.
 */
#include "installer/installer_screen.h"
#include "installer/installer_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "installer_fixture.h"
#include "machine/ready_report.h"
#include "machine/video_memory.h"

namespace {

using headless::scriptExtendedKey;
using headless::scriptKey;

class InstallerScreenTest : public InstallerTest {
  protected:
    // Runs the menu until the script runs out; returns where it then waited.
    static std::string runMenuUntilScriptEnds() {
        // menuLoop returns when the menu is really left; a wait without a key throws instead. The
        // fixed text below differs from a wait site such as "menuLoop", so one comparison tells
        // the two endings apart.
        try {
            installer::menuLoop();
        } catch (const headless::ScriptExhausted& exhausted) {
            return exhausted.waitSite;
        }
        return "menu ended";
    }
};

TEST_F(InstallerScreenTest, PanelFramesAndMenuLinesStandInTheirCells) {
    // Columns 12 to 68 make 57 characters: a blank, a corner, 53 line characters, a corner and a
    // blank. The panel's border therefore stands in columns 13 and 67.
    EXPECT_EQ(screenText(5, 12, 68), " \xDA" + std::string(53, '\xC4') + "\xBF ");
    EXPECT_EQ(screenText(6, 12, 34), " \xB3 I N S T A L L  1.73 ");
    EXPECT_EQ(screenText(7, 12, 14), "\xD5\xCD\xCD");
    EXPECT_EQ(screenText(17, 66, 68), "\xCD\xCD\xBE");
    EXPECT_EQ(screenText(18, 12, 68), " \xB3 " + installer::NOTICE_LINE + " \xB3 ");
    EXPECT_EQ(installer::NOTICE_LINE.size(), 51u);
    EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
    EXPECT_EQ(screenText(14, 27, 53), "  INSTALLATION   BEENDEN   ");
    // The shadow shows left of and below the panel, in dark blue.
    EXPECT_EQ(attributeAt(10, 20) >> 4, 4);
    EXPECT_EQ(attributeAt(11, 12) >> 4, 4);
    EXPECT_EQ(attributeAt(67, 20) >> 4, 1);
    EXPECT_EQ(machine::shownColour(4), (machine::ColourRegister{0, 0, 34}));
    // The panel's last cell stays unwritten: nothing scrolled.
    EXPECT_EQ(screenText(19, 66, 68), "\xC4\xD9 ");
}

TEST_F(InstallerScreenTest, TheNameLiesScatteredOverRowsOneTo24InDarkBlue) {
    int names = 0;
    for (int row = 1; row <= 25; ++row) {
        const std::string line = screenText(row);
        for (std::size_t at = line.find("SippKart"); at != std::string::npos;
             at = line.find("SippKart", at + 1)) {
            const int column = static_cast<int>(at) + 1;
            if (attributeAt(column, row) >> 4 == 7) {
                continue; // the notice in the panel
            }
            // Row 25 is searched too, so that a name there fails the test instead of going unseen.
            EXPECT_LT(row, 25);
            EXPECT_EQ(attributeAt(column, row), 0x14) << row;
            ++names;
        }
    }
    // Without a lower bound the test would pass on a screen with no names at all.
    EXPECT_GT(names, 10);
}

TEST_F(InstallerScreenTest, UpOnTheFirstLineAndDownOnTheLastStay) {
    scriptExtendedKey(machine::SCAN_UP);
    EXPECT_EQ(runMenuUntilScriptEnds(), "menuLoop");
    EXPECT_EQ(highlightedMenuLine(), 1);
    for (int i = 0; i < 6; ++i) {
        scriptExtendedKey(machine::SCAN_DOWN);
    }
    runMenuUntilScriptEnds();
    EXPECT_EQ(highlightedMenuLine(), 5);
    // The highlight ends at column 51, and the cells beside the bar keep the attribute 0x70.
    EXPECT_EQ(attributeAt(27, 14), 0x70);
    EXPECT_EQ(attributeAt(51, 14), 0x97);
    EXPECT_EQ(attributeAt(52, 14), 0x70);
    EXPECT_EQ(screenText(14, 27, 53), "  INSTALLATION   BEENDEN   ");
}

TEST_F(InstallerScreenTest, EveryActionReturnsToTheFirstLine) {
    for (int i = 0; i < 3; ++i) {
        scriptExtendedKey(machine::SCAN_DOWN);
    }
    scriptKey(13);
    scriptKey('x');
    scriptExtendedKey(machine::SCAN_DOWN);
    scriptKey(13); // line 2: the manual is missing
    EXPECT_EQ(runMenuUntilScriptEnds(), "menuLoop");
    EXPECT_EQ(highlightedMenuLine(), 1);
    EXPECT_EQ(screenText(11, 27, 53), "  DOKUMENTATION ANZEIGEN   ");
}

TEST_F(InstallerScreenTest, ContactScreenShowsItsLinesUntilAKey) {
    for (int i = 0; i < 3; ++i) {
        scriptExtendedKey(machine::SCAN_DOWN);
    }
    scriptKey(13);
    EXPECT_EQ(runMenuUntilScriptEnds(), "showContactAddress");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(installer::CONTACT_LINES[i].size(), 36u);
        EXPECT_EQ(screenText(10 + i, 14, 49), installer::CONTACT_LINES[i]) << i;
    }
    EXPECT_EQ(attributeAt(31, 10), 0x7F);
    EXPECT_EQ(screenText(16, 16, 46), "AUTORENADRESSE  [TASTE] = MENUE");
}

TEST_F(InstallerScreenTest, AnArrowOnTheContactScreenReturnsAfterItsFirstByte) {
    for (int i = 0; i < 3; ++i) {
        scriptExtendedKey(machine::SCAN_DOWN);
    }
    scriptKey(13);
    scriptExtendedKey(machine::SCAN_DOWN);
    // The scan code left over is read by the menu as an ordinary key and ignored.
    EXPECT_EQ(runMenuUntilScriptEnds(), "menuLoop");
    EXPECT_EQ(highlightedMenuLine(), 1);
    EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
}

TEST_F(InstallerScreenTest, TheLastLineEndsWithTheClosingMessage) {
    for (int i = 0; i < 4; ++i) {
        scriptExtendedKey(machine::SCAN_DOWN);
    }
    scriptKey(13);
    // The whole installer runs here, not just its menu, because the text it leaves behind and the
    // return of colour 4 from dark blue to red are checked.
    EXPECT_EQ(installer::runInstaller(), 0);
    EXPECT_TRUE(headless::textScreenKept());
    EXPECT_EQ(headless::keptTextScreenLines().substr(0, 33), "INSTALLATION SippKart BEENDET..\n\n");
    EXPECT_EQ(headless::keptTextScreen().cursorRow, 3);
    EXPECT_EQ(headless::keptTextScreen().cell(1, 1).attribute, 0x07);
    EXPECT_EQ(machine::shownColour(4), (machine::ColourRegister{42, 0, 0}));
}

TEST_F(InstallerScreenTest, SourcePathIsTheProgramDirectoryWithABackslash) {
    std::filesystem::create_directories(source / "SETUP");
    EXPECT_EQ(installer::sourcePathOf(source.string()), "A:\\");
    EXPECT_EQ(installer::sourcePathOf((source / "SETUP").string()), "A:\\SETUP\\");
}

} // namespace

namespace {

// The screen the installer names for its report of being ready for input,
// where it waits once the keys have been taken.
TEST_F(InstallerScreenTest, EachWaitNamesItsScreenAndTheMenuItsChosenLine) {
    struct Case {
        const char* name;
        std::vector<int> keys; // a character, or an extended key's scan code negated
        const char* screen;
    };
    // Negated scan codes can share a list with characters without being mistaken for them; the
    // sign picks the script call below.
    const int down = -machine::SCAN_DOWN;
    const Case cases[] = {
        {"the start", {}, "menu 1"},
        {"Down twice", {down, down}, "menu 3"},
        {"Down past the last line", {down, down, down, down, down, down}, "menu 5"},
        {"the installation's target entry", {13}, "install"},
        {"the question for the new directory", {13, 13}, "confirm"},
        {"the manual", {down, 13}, "manual"},
        {"the contact address", {down, down, down, 13}, "contact"},
        {"back from the contact address", {down, down, down, 13, 'x'}, "menu 1"},
    };
    // With no manual on drive A: the viewer would go back to the menu, and its case would not find
    // the screen "manual".
    writeHostFile(source / "SIPPKART.DOC", "ERSTE ZEILE\r\n");
    for (const Case& c : cases) {
        installer::installerState.menuDone = false;
        installer::drawMenu();
        for (const int key : c.keys) {
            if (key < 0) {
                scriptExtendedKey(static_cast<std::uint8_t>(-key));
            } else {
                scriptKey(static_cast<std::uint8_t>(key));
            }
        }
        runMenuUntilScriptEnds();
        EXPECT_EQ(machine::screenName(), c.screen) << c.name;
    }
}

} // namespace
