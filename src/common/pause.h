// The program's one timing device: a wait scaled by the delay factor of the
// command line.
#pragma once
#include <cstdint>

namespace common {

// Waits startSettings.delayFactor x n units of one millisecond; returns at once for factor 0.
// In a run of repeated steps the wait is measured from the previous step.
void pause(std::uint16_t n);

// A button held down repeats a step on every poll. Such steps are paced by the
// clock: a step's pause ends one pause after the previous step's pause ended,
// so the time spent drawing and polling in between is part of it instead of
// added to it, and the steps come at the rate the delay factor sets. A step
// that is late pauses no more and the next is measured from it; the first step
// of a run, and one after a step that did not pause, pause in full.
//
// Starts one repeated step (the event reader calls it for each poll that
// finds the left button held).
void beginRepeatedStep();
// Ends the run: every other command's pause is measured from its own start.
void endRepeatedSteps();

} // namespace common
