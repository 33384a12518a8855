/*
 * Follows mouse input from the host through the driver to the toolkit's queries. Input is either
 * scripted, and then takes effect when deliverScript waits for the host, or handed over at once
 * through the machine::host functions. The tests check the nesting of hide and show, release
 * counts, rectangle tests and pointer limits, and finally what happens when no driver is present.
 */
#include "toolkit/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless_host.h"
#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "support/headless_fixture.h"

using toolkit::buttonReleases;
using toolkit::LEFT_BUTTON;
using toolkit::RIGHT_BUTTON;
using toolkit::showPointer;

namespace {

class MouseTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests of this class can
        // rely on a driver.
        ASSERT_TRUE(toolkit::mouseInstalled());
    }

    // Hands every scripted event to the driver, one per wait.
    static void deliverScript() {
        // Each wait has to use up one event, or the loop would not end.
        while (headless::scriptRemaining() > 0) {
            machine::waitForHost();
        }
    }
};

TEST_F(MouseTest, HideAndShowNestAsInTheDriver) {
    EXPECT_FALSE(machine::mousePointerVisible()) << "a reset leaves the pointer hidden";
    showPointer();
    EXPECT_TRUE(machine::mousePointerVisible());
    // Two hides need two shows: the first show leaves one hide open, and the second makes the
    // pointer visible again.
    toolkit::hidePointer();
    toolkit::hidePointer();
    showPointer();
    EXPECT_FALSE(machine::mousePointerVisible()) << "one hide is still unmatched";
    showPointer();
    EXPECT_TRUE(machine::mousePointerVisible());
    showPointer();
    toolkit::hidePointer();
    EXPECT_FALSE(machine::mousePointerVisible()) << "a show on a visible pointer counts nothing";
}

TEST_F(MouseTest, ReleasesBetweenPollsAccumulateAndAskingClearsThem) {
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptRelease(LEFT_BUTTON);
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptRelease(LEFT_BUTTON);
    deliverScript();
    // Counts are kept per button, and reading one sets it back to 0, which the second query for
    // the left button shows.
    EXPECT_EQ(buttonReleases(LEFT_BUTTON), 2);
    EXPECT_EQ(buttonReleases(RIGHT_BUTTON), 0);
    EXPECT_EQ(buttonReleases(LEFT_BUTTON), 0);
}

TEST_F(MouseTest, ReleaseCountIsCutToItsLowEightBits) {
    for (int i = 0; i < 300; ++i) {
        machine::hostButtonChanged(RIGHT_BUTTON, true);
        machine::hostButtonChanged(RIGHT_BUTTON, false);
    }
    // 300 releases leave 44 after the cut to eight bits.
    EXPECT_EQ(buttonReleases(RIGHT_BUTTON), 300 % 256);
}

TEST_F(MouseTest, BothButtonsHeldAreNotTheLeftButtonAlone) {
    headless::scriptPress(LEFT_BUTTON);
    headless::scriptPress(RIGHT_BUTTON);
    deliverScript();
    // The state is a bit mask with 1 for left and 2 for right, so both together give 3 and a
    // comparison with 1 means left alone.
    EXPECT_EQ(toolkit::mouseButtons(), 3);
    headless::scriptRelease(RIGHT_BUTTON);
    deliverScript();
    EXPECT_EQ(toolkit::mouseButtons(), 1);
}

TEST_F(MouseTest, PointerInIncludesAllFourBounds) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The first two rows sit on opposite corners of the rectangle, and the rows expected to fail
    // are each one pixel beyond one side.
    const Case cases[] = {{555, 35, true},  {585, 65, true},  {570, 50, true}, {586, 65, false},
                          {554, 40, false}, {570, 34, false}, {570, 66, false}};
    for (const Case& at : cases) {
        machine::hostPointerMoved(at.x, at.y);
        EXPECT_EQ(toolkit::pointerIn({555, 35, 585, 65}), at.inside)
            << "pointer at " << at.x << ", " << at.y;
    }
}

// -1 is 65535 as an unsigned 16-bit bound: above every lower bound's pointer,
// and an upper bound that every position lies below.
TEST_F(MouseTest, PointerInComparesUnsigned) {
    struct Case {
        toolkit::Rectangle bounds;
        bool inside;
    };
    // With the pointer at (0, 0), -5 as a lower bound becomes 65531 and excludes it, although a
    // signed comparison would include it.
    const Case cases[] = {{{-1, 0, 639, 479}, false},
                          {{0, -1, 639, 479}, false},
                          {{0, 0, -1, 479}, true},
                          {{0, 0, 639, -1}, true},
                          {{-5, -5, 639, 479}, false}};
    machine::hostPointerMoved(0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::pointerIn(c.bounds), c.inside)
            << "bounds (" << c.bounds.x1 << ", " << c.bounds.y1 << ")-(" << c.bounds.x2 << ", "
            << c.bounds.y2 << ")";
    }
}

TEST_F(MouseTest, ConfinedPointerNeverLeavesItsRectangle) {
    toolkit::limitPointer({170, 200, 470, 260});
    // The hand positions lie beyond each side of the rectangle in turn. The last one is inside, so
    // it has to be reported unchanged as 300, 230.
    const int hands[][2] = {{0, 0}, {639, 479}, {100, 230}, {300, 100}, {500, 300}, {300, 230}};
    for (const auto& hand : hands) {
        headless::scriptMove(hand[0], hand[1]);
        deliverScript();
        const int x = toolkit::mouseX();
        const int y = toolkit::mouseY();
        EXPECT_TRUE(x >= 170 && x <= 470 && y >= 200 && y <= 260)
            << "hand at " << hand[0] << ", " << hand[1] << " reported " << x << ", " << y;
    }
    EXPECT_EQ(toolkit::mouseX(), 300);
    EXPECT_EQ(toolkit::mouseY(), 230);
    // Position (5, 6) lies outside the old rectangle, so reading it back shows that a new limit
    // replaces the earlier one.
    toolkit::limitPointer({0, 0, 639, 479});
    headless::scriptMove(5, 6);
    deliverScript();
    EXPECT_EQ(toolkit::mouseX(), 5);
    EXPECT_EQ(toolkit::mouseY(), 6);
}

TEST_F(MouseTest, RequireMouseReturnsWhenADriverIsPresent) {
    toolkit::requireMouse();
    EXPECT_FALSE(headless::textScreenKept());
}

// MouseTest cannot be used here because its set-up demands a driver.
TEST(MouseWithoutDriverTest, RequireMouseEndsTheProgramWithItsMessage) {
    headless::installHeadless({.display = true, .pointer = false});
    EXPECT_FALSE(toolkit::mouseInstalled());
    // The start value differs from the expected 1, so the check also fails if requireMouse simply
    // returns.
    int exitCode = -1;
    try {
        toolkit::requireMouse();
    } catch (const headless::ProgramEnded& ended) {
        exitCode = ended.exitCode;
    }
    EXPECT_EQ(exitCode, 1);
    ASSERT_TRUE(headless::textScreenKept());
    const std::string lines = headless::keptTextScreenLines();
    // The inner find locates the first line end and the outer one the second, so the comparison
    // covers the leading blank line and the message.
    EXPECT_EQ(lines.substr(0, lines.find('\n', lines.find('\n') + 1) + 1),
              "\nMaustreiber nicht geladen! Programm abgebrochen\n");
    const machine::TextConsoleState& kept = headless::keptTextScreen();
    // The blank line takes row 1 and the message row 2, with rows and columns counted from 1.
    EXPECT_EQ(kept.cursorRow, 3) << "the line is ended";
    EXPECT_EQ(kept.cursorColumn, 1);
}

} // namespace
