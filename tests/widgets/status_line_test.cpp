/*
 * Draws the status line's message box, date panel and edit indicator on a headless screen, then
 * reads pixels back to check position, colour and erasure. The fixture opens the graphics surface
 * before each test body draws. Two tests also check the fill colour left set in the toolkit, and
 * the last checks the keyboard buffer instead of the screen.
 */
#include "widgets/status_line.h"

#include "machine/clock.h"
#include "machine/keyboard_buffer.h"
#include "support/headless_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/drawing.h"

namespace {

class StatusLineTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        toolkit::openGraphicsSurface();
    }
};

TEST_F(StatusLineTest, ShowsTheTextCentredOnARaisedBox) {
    widgets::showStatus("HALLO");
    // Centre (249, 469), five characters: black caption at (229, 466).
    EXPECT_TRUE(screen_reading::textAt(229, 466, "HALLO", 0));
    EXPECT_EQ(screen_reading::pixel(0, 479), 0) << "dark bevel";
    EXPECT_EQ(screen_reading::pixel(498, 460), 7) << "light bevel";
    EXPECT_EQ(screen_reading::pixel(10, 470), 8);
}

TEST_F(StatusLineTest, AnEmptyTextClearsTheLine) {
    widgets::showStatus("EINE MELDUNG");
    // The earlier message gives the empty text something to erase; the area checked lies just
    // inside the bevel.
    widgets::showStatus("");
    EXPECT_TRUE(screen_reading::filledWith(1, 461, 497, 478, 8));
}

TEST_F(StatusLineTest, DatePanelShowsToday) {
    // Pinned before drawing; day 3 and month 7 also prove the zero padding.
    machine::fixToday({3, 7, 2027});
    widgets::showDatePanel();
    // Centre (569, 469), sixteen characters: black caption at (505, 466).
    EXPECT_TRUE(screen_reading::textAt(505, 466, "DATUM 03.07.2027", 0));
    EXPECT_EQ(toolkit::fillColour(), 8);
}

TEST_F(StatusLineTest, IndicatorShowsTheCountAndInsertInLightGrey) {
    widgets::showEditIndicator(" 12", true);
    EXPECT_TRUE(screen_reading::textAt(520, 466, " 12", 7));
    EXPECT_TRUE(screen_reading::textAt(567, 466, "INSERT", 7));
    EXPECT_EQ(toolkit::fillColour(), 0) << "the editor clears its cells with this fill colour";
    widgets::showEditIndicator("  3", false);
    EXPECT_TRUE(screen_reading::textAt(520, 466, "  3", 7));
    // INSERT covers x 567 to 614, inside this area, while the count ends at 543, outside it.
    EXPECT_EQ(screen_reading::countColour(556, 463, 629, 476, 7), 0);
}

TEST_F(StatusLineTest, FlushKeyboardDiscardsWaitingKeys) {
    machine::hostTextTyped("ABC");
    machine::hostExtendedKey(machine::SCAN_LEFT);
    widgets::flushKeyboard();
    EXPECT_TRUE(machine::keyboard().waiting.empty());
}

} // namespace
