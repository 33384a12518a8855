// Waiting for the terminal without waking for nothing: until a descriptor
// (standard input) has input, the terminal's size changes (SIGWINCH), or a
// time runs out. A resize wakes the wait also when the signal comes just
// before the wait begins: its handler makes a pipe readable that the wait
// watches beside the descriptor.
#pragma once

namespace terminal {

// What ended a wait for the terminal.
enum class TerminalWake {
    input,       // the descriptor has input
    resized,     // the terminal's size changed since the last wait ended
    timedOut,    // the time ran out
    interrupted, // another signal came
    hungUp,      // the descriptor hung up or is bad: no input will come from it
};

// Installs the resize handler (once; later calls do nothing). The handler
// that was installed before (curses's, which makes the next read give
// KEY_RESIZE) still runs on every resize.
void wakeOnResize();

// Waits up to milliseconds (negative: however long it takes) for input on
// the descriptor (negative: none; then only a resize, another signal or the
// time ends the wait).
TerminalWake waitForTerminal(int descriptor, int milliseconds);

} // namespace terminal
