// Printing the manual: every line with a margin of four blanks, after one
// empty line; Esc stops after the line being printed.
#pragma once

namespace installer {

// Prints the manual; back to the menu afterwards. A missing manual, a printer
// that is not ready, or one that fails while printing, is reported in the
// status row for 1500 ms.
void printManual();

// Shows the printer's not-ready message in the status row when a printout
// handed to the print command has failed since the last check (it is shown
// once); the message stays until the next one.
void showPrinterFailure();

} // namespace installer
