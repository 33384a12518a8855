// The event reader: keys and mouse buttons become command codes; while
// nothing happens it shows the help text of the icon under the pointer.
#pragma once
#include <cstdint>

namespace main_screen {

enum class CommandCode : std::uint8_t {
    none = 0,
    enter = 1,
    escape = 2,
    left = 3,
    right = 4,
    up = 5,
    down = 6,
    pageUp = 7,
    pageDown = 8,
    yes = 9,
    no = 10,
    home = 11,
    end = 12,
    f10 = 100,
    leftClick = 201,
    leftHeld = 202,
    rightClick = 203,
    // Only readListCommand gives these: one notch of the mouse wheel.
    wheelUp = 204,
    wheelDown = 205,
};

constexpr int HOVER_GRID = 10;

// The wheel does nothing here: its notches are dropped.
CommandCode readCommand();
// readCommand for the list windows, where a notch of the mouse wheel also ends
// the wait, once per notch.
CommandCode readListCommand();
// The code of a key read from the keyboard (extended: character 0 and scan code).
CommandCode commandOfKey(std::uint8_t character, std::uint8_t scanCode);
// Forgets the hover position, as at start-up (0, 0).
void resetHoverPosition();
// readCommand for the command loop: with stopOnHostQuit it also gives up
// waiting, with CommandCode::none, once the host asks the program to quit.
CommandCode readCommandOrHostQuit(bool stopOnHostQuit);
// The reader itself: with takeWheel a wheel notch ends the wait as a code.
// CommandCode::leftHeld starts a repeated step of the pause's pacing; any other
// result ends the run.
CommandCode readCommandWaiting(bool stopOnHostQuit, bool takeWheel);

} // namespace main_screen
