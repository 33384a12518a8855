// The text console shown full screen on the terminal through ncursesw: the
// 80 x 25 grid of cells in the middle of the terminal, code page 437 as
// Unicode, the palette's colours as deep as the terminal takes them,
// blinking, and the hardware cursor where the console has it while it is on.
// A terminal smaller than the grid shows a notice instead.
#pragma once

namespace terminal {

// The size of the terminal on standard output before the full-screen mode
// starts; false when it does not tell.
bool terminalSizeBeforeStart(int& width, int& height);

// Starts the full-screen mode on standard input and output. False when either
// is not a terminal or curses cannot start there.
bool startScreen();

// Ends the full-screen mode; the terminal's normal screen is back.
void stopScreen();

bool screenActive();

// The terminal's size now, in cells.
int terminalColumns();
int terminalRows();

// Whether the grid fits into the terminal.
bool gridFits();

// The notice shown while the terminal is too small (UTF-8), laid out by
// tooSmallNoticeLines.
void setTooSmallNotice(const char* notice);

// Takes in a new terminal size and draws everything anew.
void screenResized();

// Draws what changed since the last presentation (everything when forced).
void presentScreen(bool force);

} // namespace terminal
