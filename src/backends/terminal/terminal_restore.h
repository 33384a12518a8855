// Putting the user's terminal back however the program ends: its modes as
// they were before the program started (echo, line editing, signals) and its
// normal screen with a visible cursor, also from a signal handler.
#pragma once

namespace terminal {

// Remembers the terminal's modes; before the program changes them.
void rememberTerminalModes();

// Takes the sequences that leave the full-screen mode from the terminal's
// description (curses must be set up), and restores on the signals that end a
// program from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and on crashes; the
// signal then takes its default course, so the program ends as it would have.
void restoreOnSignals();

// Whether the full-screen mode is on, so that a restore leaves it.
void setFullScreenActive(bool active);

// Restores the terminal now; safe inside a signal handler.
void restoreTerminalNow();

} // namespace terminal
