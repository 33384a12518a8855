// The text that stays on the terminal when a program ends (the main program's
// closing screen, start-up error lines): the text screen written onto the
// terminal's normal screen, so that it is still there afterwards.
#pragma once
#include <cstdio>

#include "machine/text_console.h"

namespace terminal {

// How a terminal shows colours.
enum class TerminalColours {
    none,    // plain UTF-8 text without escape codes (output is no terminal)
    basic,   // the 16 basic ANSI colours
    indexed, // the 256 indexed colours, nearest to the palette's colours
    direct,  // the palette's colours themselves (24-bit)
};

// The colours of an output: none when it is no terminal (or a dumb one),
// direct when COLORTERM says truecolor or 24bit, indexed for a TERM naming
// 256 colours, basic otherwise. term and colorTerm may be null.
TerminalColours terminalColoursOf(bool isTerminal, const char* term, const char* colorTerm);

// The rows of the screen that stay: from row 1 up to the row above the
// cursor, where the next output (the shell's prompt) starts, or up to the
// last row with something on it when that lies lower.
int lastKeptRow(const machine::TextConsoleState& console);

// Writes rows 1 .. lastKeptRow as lines of UTF-8. With colours, every cell's
// colours and blinking are set by SGR codes and reset at each line's end;
// light grey on black, the console's standard colours, shows in the
// terminal's own colours, and the terminal's background shows for black
// backgrounds. Trailing blanks without a colour of their own are cut.
void writeTextScreen(std::FILE* out, const machine::TextConsoleState& console,
                     TerminalColours colours);

// writeTextScreen onto standard output, with the colours it has.
void keepTextScreenOnTerminal(const machine::TextConsoleState& console);

} // namespace terminal
