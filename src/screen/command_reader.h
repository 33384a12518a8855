// The event reader: keys and mouse buttons become command codes; while
// nothing happens it shows the help text of the icon under the pointer.
#pragma once
#include <cstdint>

enum CommandCode : std::uint8_t {
    NO_COMMAND = 0,
    KEY_ENTER = 1,
    KEY_ESCAPE = 2,
    KEY_LEFT = 3,
    KEY_RIGHT = 4,
    KEY_UP = 5,
    KEY_DOWN = 6,
    KEY_PAGE_UP = 7,
    KEY_PAGE_DOWN = 8,
    KEY_YES = 9,
    KEY_NO = 10,
    KEY_HOME = 11,
    KEY_END = 12,
    KEY_F10 = 100,
    MOUSE_LEFT_CLICK = 201,
    MOUSE_LEFT_HELD = 202,
    MOUSE_RIGHT_CLICK = 203,
    // Only readListCommand gives these: one notch of the mouse wheel.
    MOUSE_WHEEL_UP = 204,
    MOUSE_WHEEL_DOWN = 205,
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
// waiting, with NO_COMMAND, once the host asks the program to quit.
CommandCode readCommandOrHostQuit(bool stopOnHostQuit);
// The reader itself: with takeWheel a wheel notch ends the wait as a code.
// MOUSE_LEFT_HELD starts a repeated step of the pause's pacing; any other
// result ends the run.
CommandCode readCommandWaiting(bool stopOnHostQuit, bool takeWheel);
