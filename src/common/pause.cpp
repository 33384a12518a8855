#include "common/pause.h"

#include <algorithm>

#include "common/start_settings.h"
#include "machine/clock.h"
#include "machine/host.h"

namespace common {

namespace {

struct RepeatPacing {
    bool repeating = false;
    bool stepPaused = false;     // the step under way has paused
    bool lastStepPaused = false; // the step before it paused
    long long lastPauseEnd = 0;  // on the machine's clock
};

RepeatPacing pacing;

} // namespace

void pause(std::uint16_t n) {
    const auto units = static_cast<std::uint16_t>(startSettings.delayFactor * n);
    if (units == 0) {
        return;
    }
    const long long now = machine::clockMilliseconds();
    // A clock behind the last pause belongs to a fresh machine: nothing to pace from.
    const bool paced = pacing.repeating && pacing.lastStepPaused && pacing.lastPauseEnd <= now;
    const long long end = (paced ? pacing.lastPauseEnd : now) + units;
    if (end > now) {
        machine::sleepMilliseconds(static_cast<int>(end - now));
    }
    pacing.lastPauseEnd = std::max(end, now);
    pacing.stepPaused = true;
}

void beginRepeatedStep() {
    pacing.lastStepPaused = pacing.repeating && pacing.stepPaused;
    pacing.stepPaused = false;
    pacing.repeating = true;
}

void endRepeatedSteps() {
    pacing.repeating = false;
    pacing.stepPaused = false;
    pacing.lastStepPaused = false;
}

} // namespace common
