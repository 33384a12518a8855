// The printer on LPT1: where printed bytes go (SIPPKART_PRINTER), in which
// character set (SIPPKART_PRINTER_CHARSET), and whether it accepts output.
// The programs print code page 437 text; the printer passes it on unchanged or
// as UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace machine {

// Chooses the printer's target from printerSetting, the text of SIPPKART_PRINTER:
// - "|command": each printout is collected and, once it ends
//   (printerEndPrintout), queued as one job for the command, run by /bin/sh
//   with the printout as its standard input, its standard output sent to
//   /dev/null (so that it cannot write over the screen) and its standard
//   error passed on to the program's. The jobs run one after another, in
//   order, without the program waiting for them (advancePrinter). A command
//   that cannot be started, or ends with a status other than 0 or by a
//   signal, is a failure for printerTakeFailure. Default charset UTF-8.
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
// memory instead; ready says whether the printer accepts output. With
// printoutsFail every printout that ends is a failure, as if its print
// command had failed.
void usePrinterCapture(bool ready = true, bool printoutsFail = false);

// The bytes printed since usePrinterCapture.
const std::string& capturedPrinterBytes();

// True when the target accepts output: a path target can be opened (a failed
// open is retried here), or is a missing file in a directory that may be
// written; for a command, /bin/sh can be run; the capture was made ready.
bool printerAcceptsOutput();

// Prints code page 437 bytes; false when the target does not take them all
// (a command's printout is only collected here: true).
bool printerWrite(std::string_view bytes);

// Ends the current printout: a command's printout is queued as a job and the
// jobs advanced. Called whenever the program waits for input; does nothing
// else when no printout is running.
void printerEndPrintout();

// Advances the print command's jobs without waiting: starts the next job's
// command once the one before has ended, writes what its input pipe takes,
// passes on what it wrote to standard error, and notices its end. Called by
// every poll of the host. True while a job is queued or its command runs.
bool advancePrinter();

// True when a printout has failed since the last call (a command that could
// not be started or did not end well): the program shows it once, however
// many printouts failed meanwhile.
bool printerTakeFailure();

// While held (the terminal's full screen is up on standard error), what the
// print command writes to standard error is kept, and written out when the
// hold ends. Not reset by configurePrinter.
void holdPrinterErrors(bool hold);

// Ends a printout and closes the target (at program end and before another
// target is chosen). Waits for the print command's jobs, at most a few
// seconds in all; then says on standard error how many printouts were not
// handed to the command, and that a printout failed when no one has taken
// that failure.
void closePrinter();

} // namespace machine
