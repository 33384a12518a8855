/*
 * Drives the filter dialog with scripted clicks and keys, then checks the criteria in
 * lists::listState.filter and the screen. The input is queued before editFilterSettings is called,
 * because that call returns only when the dialog closes. The criteria and the active flag are
 * separate: the dialog changes the criteria, while toggleFilter turns the filter on and off. The
 * criteria outlast the dialog, so a second opening starts with what the first one left.
 */
#include "lists/filter_dialog.h"

#include <gtest/gtest.h>

#include "lists/list_state.h"
#include "lists/selection.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/icons.h"

using lists::editFilterSettings;
using lists::listState;

namespace {

class FilterDialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Has to precede loadIcons, which reads this file through the drive path.
        writeIconFile(driveDirectory);
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
    }
};

TEST_F(FilterDialogTest, TheSwitchTurnsTheFilterOnAndOffWithItsBar) {
    lists::toggleFilter();
    EXPECT_TRUE(lists::listState.filter.active);
    // The bar next to the switch shows the state by colour: 2 for on, 4 for off.
    EXPECT_TRUE(screen_reading::filledWith(598, 352, 615, 356, 2));
    EXPECT_TRUE(screen_reading::statusShows("FILTER IST AKTIV"));
    lists::toggleFilter();
    EXPECT_FALSE(lists::listState.filter.active);
    EXPECT_TRUE(screen_reading::filledWith(598, 352, 615, 356, 4));
    EXPECT_TRUE(screen_reading::statusShows("FILTER IST INAKTIV"));
}

TEST_F(FilterDialogTest, EditingEscapingAndClearingCriteriaNeverSwitchesTheFilter) {
    lists::listState.filter.namePrefix = "ME";
    lists::listState.filter.townPrefix = "K";
    headless::scriptClick(340, 237); // NAME: Esc empties it
    // Inside a field Esc empties the criterion and returns to the dialog; the last Esc of the
    // script, with no field open, closes the dialog.
    headless::scriptKey(27);
    headless::scriptClick(305, 257); // GESCHLECHT: X is asked again, then W
    headless::scriptText("x");
    headless::scriptKey(13);
    // The letter replaces the refused X instead of being added to it, and is stored as a capital.
    headless::scriptText("w");
    headless::scriptKey(13);
    headless::scriptClick(320, 277); // PIN/PLZ
    headless::scriptText("506");
    headless::scriptKey(13);
    headless::scriptKey(13); // Enter does not close the dialog
    headless::scriptKey(27);
    editFilterSettings();
    EXPECT_EQ(lists::listState.filter.namePrefix, "");
    EXPECT_EQ(lists::listState.filter.requiredSex, "W");
    EXPECT_EQ(lists::listState.filter.postcodePrefix, "506");
    // This field was never clicked, so its criterion must have survived the changes to the others.
    EXPECT_EQ(lists::listState.filter.townPrefix, "K");
    EXPECT_FALSE(lists::listState.filter.active);

    // Switched on directly, so that the clearing below has an active filter it could wrongly turn
    // off.
    lists::listState.filter.active = true;
    headless::scriptClick(165, 390); // KLO
    headless::scriptClick(395, 390); // OK
    editFilterSettings();
    EXPECT_EQ(lists::listState.filter.requiredSex, "");
    EXPECT_EQ(lists::listState.filter.postcodePrefix, "");
    EXPECT_EQ(lists::listState.filter.townPrefix, "");
    EXPECT_TRUE(lists::listState.filter.active) << "clearing leaves the filter on";
    // Every queued click and key was used, so OK closed the dialog and nothing before it did.
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

// The editor opens again with the refused sex: Enter alone is refused again,
// and the next letter typed over it is taken.
TEST_F(FilterDialogTest, ARefusedSexIsWhatTheEditorOpensWithAgain) {
    lists::listState.filter.requiredSex = "M";
    headless::scriptClick(305, 257);
    headless::scriptText("x");
    headless::scriptKey(13);
    // Enter alone tells the two possible start texts apart. If the editor opened with M again,
    // this key would accept it, the letter below would reach the dialog instead of the field, and
    // the result would be M.
    headless::scriptKey(13);
    headless::scriptText("w");
    headless::scriptKey(13);
    headless::scriptKey(27);
    editFilterSettings();
    EXPECT_EQ(lists::listState.filter.requiredSex, "W");
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(FilterDialogTest, TheDialogShowsTheCriteriaAndPutsTheScreenBack) {
    lists::listState.filter.townPrefix = "ULM";
    // Colour 5 over the whole screen marks what lies under the dialog, so the last check can tell
    // a restored area from a leftover.
    toolkit::setFillColour(5);
    toolkit::fillRectangle(0, 0, 639, 479);
    // The script is empty, so the dialog is drawn, waits and throws, and stays on the screen for
    // the checks that follow.
    EXPECT_THROW(editFilterSettings(), headless::ScriptExhausted);
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen_reading::findText(290, 290, 390, 305, "ULM", 9, x, y));
    EXPECT_TRUE(screen_reading::findText(165, 290, 280, 305, "WOHNORT", 0, x, y));
    toolkit::setFillColour(5); // the window left open above is gone
    toolkit::fillRectangle(0, 0, 639, 479);
    headless::scriptKey(27);
    editFilterSettings();
    EXPECT_TRUE(screen_reading::filledWith(140, 190, 420, 420, 5));
}

} // namespace
