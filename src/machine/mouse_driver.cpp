/*
 * Keeps the one mouse state that the host side writes and the program side reads. The position,
 * button, release and wheel queries poll the host first, so events delivered during that poll
 * already count in the answer. The host's unconfined position is stored apart from the reported
 * one, which is derived by clamping to the current range.
 */
#include "machine/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "machine/host.h"
#include "machine/ready_report.h"
#include "machine/video_memory.h"

namespace machine {
namespace {

MouseDriverState state;

void confine() {
    // With a range of 0 to 300, a host position of 500 leaves handX at 500 and x at 300.
    // std::clamp requires minimum <= maximum, which the range setters ensure.
    state.x = std::clamp(state.handX, state.minX, state.maxX);
    state.y = std::clamp(state.handY, state.minY, state.maxY);
}

// A new range: the pointer moves into it and is held there. The host's
// pointer, which may have gone on outside the old range, counts from here on
// only once it moves again; until then it is taken to be where the pointer is.
void holdInNewRange() {
    state.x = std::clamp(state.x, state.minX, state.maxX);
    state.y = std::clamp(state.y, state.minY, state.maxY);
    // Overwriting the hand position drops any overshoot: a pointer held at 300 while the hand was
    // at 500 stays at 300 when the range widens.
    state.handX = state.x;
    state.handY = state.y;
    currentHost().pointerRangeChanged();
}

} // namespace

MouseDriverState& mouseDriver() {
    return state;
}

bool mouseReset() {
    if (!state.installed) {
        return false;
    }
    state.visibility = -1;
    state.minX = 0;
    state.maxX = SCREEN_WIDTH - 1;
    state.minY = 0;
    state.maxY = SCREEN_HEIGHT - 1;
    state.handX = SCREEN_WIDTH / 2;
    state.handY = SCREEN_HEIGHT / 2;
    state.releases = {};
    // Must follow the new range and hand position, since x and y are computed from both. Held
    // buttons and untaken wheel notches are left as they were.
    confine();
    noteVideoChanged();
    return true;
}

void mouseShowPointer() {
    // The count never rises above 0, so surplus shows are not saved up; after two hides from 0 it
    // is -2 and takes two shows to undo.
    if (state.visibility < 0) {
        ++state.visibility;
        noteVideoChanged();
    }
}

void mouseHidePointer() {
    --state.visibility;
    noteVideoChanged();
}

bool mousePointerVisible() {
    return state.visibility == 0;
}

int mousePositionX() {
    pollHost();
    return state.x;
}

int mousePositionY() {
    pollHost();
    return state.y;
}

std::uint8_t mouseButtonBits() {
    pollHost();
    return state.buttons;
}

std::uint16_t mouseTakeReleases(int button) {
    pollHost();
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) {
        return 0;
    }
    // Reads and clears in one step, after the poll, so a release is reported once; the index check
    // above guards the array.
    return std::exchange(state.releases[button], 0);
}

void mouseSetHorizontalRange(int minimum, int maximum) {
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    // Swapping before clamping keeps the limits ordered: 100 and -20 become -20 and 100, then 0
    // and 100.
    state.minX = std::clamp(minimum, 0, SCREEN_WIDTH - 1);
    state.maxX = std::clamp(maximum, 0, SCREEN_WIDTH - 1);
    holdInNewRange();
}

void mouseSetVerticalRange(int minimum, int maximum) {
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    state.minY = std::clamp(minimum, 0, SCREEN_HEIGHT - 1);
    state.maxY = std::clamp(maximum, 0, SCREEN_HEIGHT - 1);
    holdInNewRange();
}

void hostPointerMoved(int x, int y) {
    state.handX = x;
    state.handY = y;
    confine();
    // A hidden pointer still moves, but changes nothing on the screen.
    if (state.visibility == 0) {
        noteVideoChanged();
    }
}

void hostButtonChanged(int button, bool down) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) {
        return;
    }
    noteInputTaken();
    const auto bit = static_cast<std::uint8_t>(1u << button);
    if (down) {
        state.buttons |= bit;
    } else {
        state.buttons &= static_cast<std::uint8_t>(~bit);
        // Only releases are counted, so a click that starts and ends between two queries still
        // leaves a trace after its button bit is cleared.
        ++state.releases[button];
    }
}

int mouseTakeWheelNotch() {
    pollHost();
    if (state.wheelNotches == 0) {
        return 0;
    }
    // Takes one step towards zero: from -3 it returns -1 and leaves -2 for later calls.
    const int notch = state.wheelNotches > 0 ? 1 : -1;
    state.wheelNotches -= notch;
    return notch;
}

void mouseDropWheelNotches() {
    state.wheelNotches = 0;
}

void hostWheelTurned(int notches) {
    noteInputTaken();
    state.wheelNotches += notches;
}

} // namespace machine
