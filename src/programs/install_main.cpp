// The installer INSTALL.EXE: the machine on the terminal (the text console
// full screen, keys from the terminal).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/terminal/terminal_host.h"
#include "installer/installer_start.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/host_settings.h"
#include "machine/printer.h"
#include "machine/ready_report.h"

namespace {

// Shown while the terminal is made smaller than 80 x 25; short enough for one
// line in a terminal of 40 columns.
constexpr const char* TOO_SMALL_NOTICE = "TERMINAL ZU KLEIN: 80 x 25 ZEICHEN..";

// Starts the terminal; false, after one line on standard error, when it
// cannot show the installer.
bool startTerminal() {
    const terminal::TerminalStartResult start = terminal::installTerminalHost(TOO_SMALL_NOTICE);
    switch (start.status) {
    case terminal::TerminalStart::started:
        return true;
    case terminal::TerminalStart::tooSmall:
        std::fprintf(stderr,
                     "FEHLER: DAS TERMINAL HAT %d x %d ZEICHEN, DIE INSTALLATION BRAUCHT "
                     "80 x 25..\n",
                     start.columns, start.rows);
        return false;
    case terminal::TerminalStart::notATerminal:
        std::fprintf(stderr, "FEHLER: DIE INSTALLATION L\u00C4UFT NUR IN EINEM TERMINAL..\n");
        return false;
    }
    return false;
}

} // namespace

int main() {
    machine::failWritesBeyondSizeLimit();
    machine::configureDrives(machine::hostSetting("SIPPKART_DRIVES"), machine::hostHomeDirectory());
    if (!startTerminal()) {
        return 1;
    }
    machine::configurePrinter(machine::hostSetting("SIPPKART_PRINTER"),
                              machine::hostSetting("SIPPKART_PRINTER_CHARSET"),
                              machine::programHostDirectory());
    machine::startReadyReport(machine::hostSetting("SIPPKART_READY_REPORT"));
    // Through the host's end, so that the terminal is put back and the printer
    // finished however the installer ends.
    machine::endProgram(installer::runInstaller());
}
