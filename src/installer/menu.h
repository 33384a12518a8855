// The installer's menu loop: Up and Down move the highlight over the five
// lines without wrapping around, Enter runs the line's action, line 5 ends the
// loop.
#pragma once
#include <cstdint>

namespace installer {

// The menu line after a key without a character on line current: one up for
// Up, one down for Down, kept within 1..5; any other scan code keeps it.
int menuLineAfter(int current, std::uint8_t scanCode);

// Seeds the random numbers from the clock and runs the menu until installerState.menuDone.
void menuLoop();

} // namespace installer
