/*
 * Checks how pauses are timed during a run of repeated steps, measured on a virtual clock. Within
 * a run, a pause lasts only until its full length has passed since the previous step's pause
 * ended, so time spent between steps is not added on top. endRepeatedSteps closes a run, after
 * which the next pause lasts in full. The run and the delay factor outlive a single test, so the
 * fixture resets both.
 */
#include "common/pause.h"
#include "common/start_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/host.h"
#include "support/headless_fixture.h"

using common::endRepeatedSteps;

namespace {

// Timelines on the headless machine's clock with delay factor 2, where a pause
// of 15 lasts 30 ms.
class RepeatPacingTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        endRepeatedSteps();
        common::startSettings.delayFactor = 2;
    }
    void TearDown() override {
        endRepeatedSteps();
        common::startSettings.delayFactor = 0;
    }
};

enum class Action {
    STEP,       // a repeated step that pauses 15
    EMPTY_STEP, // a repeated step that has nothing to do (the last card reached)
    OTHER,      // any other command, which pauses 15
};

struct Moment {
    int waitBefore; // ms of drawing and polling before the action
    Action action;
    // Milliseconds on the virtual clock since the case began, not since the previous moment.
    long long clockAfter;
};

TEST_F(RepeatPacingTest, AStepsPauseCountsFromThePreviousStepsPause) {
    struct Case {
        const char* name;
        std::vector<Moment> moments;
    };
    // In the first case the pause ends at 30, the next step comes at 40 and waits only until 60.
    // In the second, the step at 75 is past its due time of 60, so it does not wait, and the
    // following one is due at 105.
    const Case cases[] = {
        {"the waits between steps are part of the pause",
         {{0, Action::STEP, 30},
          {10, Action::STEP, 60},
          {10, Action::STEP, 90},
          {25, Action::STEP, 120}}},
        {"a late step does not pause, and the next counts from it",
         {{0, Action::STEP, 30}, {45, Action::STEP, 75}, {10, Action::STEP, 105}}},
        {"after a step without a pause the next pauses in full",
         {{0, Action::STEP, 30}, {10, Action::EMPTY_STEP, 40}, {100, Action::STEP, 170}}},
        {"another command ends the run: it and the next step pause in full",
         {{0, Action::STEP, 30}, {10, Action::OTHER, 70}, {10, Action::STEP, 110}}},
    };
    for (const Case& c : cases) {
        // The expected times are absolute, so each case needs a clock that starts at zero again.
        headless::installHeadless();
        endRepeatedSteps();
        for (const Moment& moment : c.moments) {
            machine::sleepMilliseconds(moment.waitBefore);
            if (moment.action == Action::OTHER) {
                endRepeatedSteps();
            } else {
                common::beginRepeatedStep();
            }
            if (moment.action != Action::EMPTY_STEP) {
                common::pause(15);
            }
            EXPECT_EQ(headless::virtualMilliseconds(), moment.clockAfter) << c.name;
        }
    }
}

TEST_F(RepeatPacingTest, OutsideARunEveryPauseLastsInFull) {
    machine::sleepMilliseconds(5);
    common::pause(15);
    machine::sleepMilliseconds(10);
    common::pause(15);
    // Inside a run the second pause would already end at 65; here it ends at 75.
    EXPECT_EQ(headless::virtualMilliseconds(), 5 + 30 + 10 + 30);
}

} // namespace
