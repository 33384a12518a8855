#pragma once
// The printer on LPT1: where printed bytes go (SIPPKART_PRINTER), in which
// character set (SIPPKART_PRINTER_CHARSET), and whether it accepts output.
// The programs print code page 437 text; the printer passes it on unchanged or
// as UTF-8.
#include <string>
#include <string_view>

namespace machine {

// Chooses the printer's target from printerSetting, the text of SIPPKART_PRINTER:
// - "|command": each printout is piped to the command, run by /bin/sh with its
//   standard output and error sent to /dev/null (so that it cannot write over
//   the screen); a printout ends with printerEndPrintout. Default charset UTF-8.
// - a file or device path, appended to; a file that does not exist is made by
//   the first printout, not before. Default charset CP437.
// - empty: the file LPT1.PRN in programHostDirectory, as a path target.
// charsetSetting "CP437" or "UTF-8" (either case; "UTF8" too) overrides the
// default. Ends a printout still running and closes an earlier target first.
// Ignores SIGPIPE from here on, so that a target that goes away gives a failed
// write instead of ending the program.
void configurePrinter(std::string_view printerSetting, std::string_view charsetSetting,
                      std::string_view programHostDirectory);

// Headless tests: printed bytes (code page 437, unconverted) are kept in
// memory instead; ready says whether the printer accepts output.
void usePrinterCapture(bool ready = true);

// The bytes printed since usePrinterCapture.
const std::string& capturedPrinterBytes();

// True when the target accepts output: a path target can be opened (a failed
// open is retried here), or is a missing file in a directory that may be
// written; a command's pipe has not broken and /bin/sh can be run; the
// capture was made ready.
bool printerAcceptsOutput();

// Prints code page 437 bytes; false when the target does not take them all.
bool printerWrite(std::string_view bytes);

// Ends the current printout: a command's input is closed and the command
// waited for. Called whenever the program waits for input; does nothing when
// no printout is running.
void printerEndPrintout();

// Ends a printout and closes the target (at program end).
void closePrinter();

} // namespace machine
