// Start-up and end of the main program.
#pragma once
#include <cstdint>
#include <string>

#include "common/text_operations.h"

namespace shell {

// The delay factor a command-line argument gives: 0..9, else 0.
std::uint8_t delayFactorOf(const char* argument);

// The whole program: start-up, command loop, quit; returns the exit code
// (start-up failures end through the machine's endProgram).
int runMainProgram(int argc, char** argv);

// The steps of runMainProgram, for tests as well.
// Start directory and delay factor from the program's location and arguments.
void takeCommandLine(int argc, char** argv);
// Checks the machine, loads the icons, opens graphics and draws the main
// screen; a failure ends the program with its message and exit code.
void startMainProgram();
// Dispatches commands until END is clicked or the host asks to quit.
void runCommandLoop();
// Offers to save unsaved cards before the program ends. False when the user
// chose to save and the cards were not saved, because the disk refused them
// (the error stays in the status line) or the name was left empty: the cards
// would be lost, so the program goes on. Declining, or Esc in the file-name
// dialog, lets it end without saving.
bool saveBeforeQuitting();
// The command loop until a quit that may end the program.
void runUntilQuit();
// Leaves graphics and writes the closing screen.
void endMainProgram();
// Everything after takeCommandLine; returns the exit code 0.
int runFromStartDirectory();

// Puts every program-wide value of a session as a fresh start has it: no
// cards, no file name, today's date from the machine, no selection, the filter
// off and empty, no quit asked for. The start settings stay. Start-up and the
// tests' set-up both start from here.
void resetProgramState();

} // namespace shell
