// A test hook: with SIPPKART_READY_REPORT set, the program writes a line each
// time it waits for input with its last changed picture on the screen, so
// that a test can send its next key once the last one has been taken and its
// result drawn, instead of guessing with pauses:
//   ready FRAME INPUTS X,Y SCREEN
// FRAME counts the pictures shown, INPUTS the keys, typed characters' texts,
// button presses and releases and wheel turns the host handed in, X,Y is
// where the host's pointer was last reported (screen pixels, before the
// driver's range), SCREEN the name of what is up ("main", "dialog", "list",
// "calendar", "confirm"; the installer's "menu 2", "manual", ...). A line
// that would repeat the one before is left out. Unset, nothing is written and
// the hook costs a test of a flag.
#pragma once
#include <string>
#include <string_view>

namespace machine {

// Reads the setting once, at the program's start: a number is a descriptor
// open for writing that the program was started with, anything else a path
// (a file is appended to and made if missing; a FIFO must have its reader).
// The descriptor is not handed on to commands the program starts. Empty:
// off. A report that cannot be written ends the reporting, not the program.
void startReadyReport(std::string_view setting);
// Closes the report (headless tests).
void stopReadyReport();
bool readyReportOn();

// The host showed a new picture.
void noteFrameShown();
// The host handed in a key, a typed text, a button change or a wheel turn.
void noteInputTaken();

// Names the screen that is up from now on; returns the name it replaces, for
// the caller to restore when its screen closes. The start is "main".
std::string setScreenName(std::string_view name);
const std::string& screenName();

// The host is about to wait for input with everything shown: writes the
// report unless it would repeat the last one.
void reportReady();

} // namespace machine
