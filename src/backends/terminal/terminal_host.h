// The terminal machine: the text console full screen on the user's terminal
// through ncursesw, keys from the terminal. The installer's host. The
// terminal's interrupt key is an ordinary key (code 3); the terminal is put
// back on every way out (the end, a signal from outside, a crash), and the
// text screen that the program keeps stays on the terminal's normal screen.
// A wait for input sleeps until a key, a resize or a signal comes.
#pragma once

namespace terminal {

enum class TerminalStart {
    started,
    notATerminal, // standard input or output is no terminal
    tooSmall,     // fewer than 80 columns or 25 rows
};

struct TerminalStartResult {
    TerminalStart status = TerminalStart::started;
    // The terminal's size, for the message when it is too small.
    int columns = 0;
    int rows = 0;
};

// Starts the full-screen mode and installs the host; nothing is installed
// and the terminal is left as it was when the result is not started.
// tooSmallNotice (UTF-8) stands in for the screen while the terminal is made
// smaller than 80 x 25 during the run.
TerminalStartResult installTerminalHost(const char* tooSmallNotice);

} // namespace terminal
