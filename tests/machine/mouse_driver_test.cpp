/*
 * Checks the mouse state that the program reads: pointer visibility, held buttons, counted
 * releases and the range that confines the pointer. Events come in through hostButtonChanged and
 * hostPointerMoved, or through the headless script, and the tests read them back with the mouse
 * functions a program calls. The state is shared by the whole process, so the fixture resets the
 * mouse before each test.
 */
#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "support/headless_fixture.h"

namespace {

class MouseDriverTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Comes after the base class's set-up, so that each test starts from a fresh reset on the
        // host installed there.
        machine::mouseReset();
    }
};

TEST_F(MouseDriverTest, ResetLeavesThePointerHiddenUntilShown) {
    EXPECT_FALSE(machine::mousePointerVisible());
    machine::mouseShowPointer();
    EXPECT_TRUE(machine::mousePointerVisible());
}

// Visibility acts like a count of open hides that does not fall below zero. After the first show
// it is 0, two hides make 2, one show leaves 1 and the pointer stays hidden. The show on the
// visible pointer is not saved up, so a single hide is enough at the end.
TEST_F(MouseDriverTest, HideAndShowNest) {
    machine::mouseShowPointer();
    machine::mouseHidePointer();
    machine::mouseHidePointer();
    machine::mouseShowPointer();
    EXPECT_FALSE(machine::mousePointerVisible()) << "one hide is still unmatched";
    machine::mouseShowPointer();
    EXPECT_TRUE(machine::mousePointerVisible());
    machine::mouseShowPointer();
    machine::mouseHidePointer();
    EXPECT_FALSE(machine::mousePointerVisible()) << "a show on a visible pointer changes nothing";
}

TEST_F(MouseDriverTest, ReleasesAccumulateUntilAskedAndAskingClears) {
    for (int i = 0; i < 2; ++i) {
        machine::hostButtonChanged(0, true);
        machine::hostButtonChanged(0, false);
    }
    // Button 1 is bit 1, hence the 2 read next. A press alone adds no release, and each button has
    // its own count.
    machine::hostButtonChanged(1, true);
    EXPECT_EQ(machine::mouseButtonBits(), 2);
    EXPECT_EQ(machine::mouseTakeReleases(0), 2);
    EXPECT_EQ(machine::mouseTakeReleases(0), 0);
    EXPECT_EQ(machine::mouseTakeReleases(1), 0);
    machine::hostButtonChanged(1, false);
    EXPECT_EQ(machine::mouseTakeReleases(1), 1);
}

TEST_F(MouseDriverTest, BothButtonsHeldGiveThree) {
    machine::hostButtonChanged(0, true);
    machine::hostButtonChanged(1, true);
    EXPECT_EQ(machine::mouseButtonBits(), 3);
}

TEST_F(MouseDriverTest, ConfinementIsNeverLeft) {
    machine::mouseSetHorizontalRange(170, 470);
    machine::mouseSetVerticalRange(200, 260);
    // Positions far outside, one inside, and one that misses by a single unit on both axes (471,
    // 199).
    const int hands[][2] = {{0, 0}, {639, 479}, {-50, 1000}, {300, 230}, {471, 199}};
    for (const auto& hand : hands) {
        machine::hostPointerMoved(hand[0], hand[1]);
        const int x = machine::mousePositionX();
        const int y = machine::mousePositionY();
        EXPECT_TRUE(x >= 170 && x <= 470 && y >= 200 && y <= 260)
            << "hand at " << hand[0] << "," << hand[1] << " reported " << x << "," << y;
    }
    machine::mouseSetHorizontalRange(0, 639);
    machine::mouseSetVerticalRange(0, 479);
    machine::hostPointerMoved(5, 6);
    EXPECT_EQ(machine::mousePositionX(), 5);
    EXPECT_EQ(machine::mousePositionY(), 6);
}

// When a range ends, the pointer stays where the range held it, not where the
// host's pointer went on to meanwhile (over an icon whose help text would
// replace a message); it follows the host's pointer again once that moves.
// The host is informed of each change of the range.
TEST_F(MouseDriverTest, AnEndedRangeLeavesThePointerWhereItWasHeld) {
    // Static so that the lambda can reach it without a capture; it is set back to 0 because it
    // would outlive a repeated run of the test.
    static int rangesTold = 0;
    rangesTold = 0;
    // Starts from a copy of the installed host, so that only the one function is replaced.
    machine::Host host = machine::currentHost();
    host.pointerRangeChanged = [] { ++rangesTold; };
    machine::installHost(host);
    machine::hostPointerMoved(300, 230);
    machine::mouseSetHorizontalRange(170, 470);
    machine::mouseSetVerticalRange(200, 260);
    EXPECT_EQ(rangesTold, 2);
    // The range cuts 600 to 470 and raises 100 to 200.
    machine::hostPointerMoved(600, 100); // past the range, to an icon
    EXPECT_EQ(machine::mousePositionX(), 470);
    EXPECT_EQ(machine::mousePositionY(), 200);
    machine::mouseSetHorizontalRange(0, 639);
    machine::mouseSetVerticalRange(0, 479);
    EXPECT_EQ(rangesTold, 4);
    EXPECT_EQ(machine::mousePositionX(), 470) << "held where the range kept it";
    EXPECT_EQ(machine::mousePositionY(), 200);
    // One unit of movement is enough, and the pointer goes to the host's position, 601, not one
    // step on from 470.
    machine::hostPointerMoved(601, 100);
    EXPECT_EQ(machine::mousePositionX(), 601);
    EXPECT_EQ(machine::mousePositionY(), 100);
    // A narrower range still moves the pointer into it at once.
    machine::mouseSetHorizontalRange(0, 300);
    EXPECT_EQ(machine::mousePositionX(), 300);
}

TEST_F(MouseDriverTest, ScriptedHoldLastsItsVirtualTime) {
    headless::scriptPress(0);
    headless::scriptWait(100);
    headless::scriptRelease(0);
    // The first wait delivers the press and is not counted; the loop below counts only the waits
    // during the hold.
    machine::waitForHost();
    EXPECT_EQ(machine::mouseButtonBits(), 1);
    int waits = 0;
    while (machine::mouseButtonBits() == 1) {
        machine::waitForHost();
        ++waits;
    }
    // While the button is held each wait covers one idle step of virtual time, so the scripted 100
    // ms divided by that step gives the count.
    EXPECT_EQ(waits, 100 / machine::IDLE_WAIT_MILLISECONDS);
    EXPECT_EQ(machine::mouseTakeReleases(0), 1);
}

} // namespace
