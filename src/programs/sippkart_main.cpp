// The main program SIPPKART.EXE: the machine on SDL (graphics, mouse and
// keyboard) and on the terminal (the text that stays after the end).
#include "backends/sdl/sdl_host.h"
#include "backends/terminal/terminal_output.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/host_settings.h"
#include "machine/printer.h"
#include "machine/ready_report.h"
#include "shell/program_start.h"

int main(int argc, char** argv) {
    machine::failWritesBeyondSizeLimit();
    machine::configureDrives(machine::hostSetting("SIPPKART_DRIVES"), machine::hostHomeDirectory());
    machine::configurePrinter(machine::hostSetting("SIPPKART_PRINTER"),
                              machine::hostSetting("SIPPKART_PRINTER_CHARSET"),
                              machine::programHostDirectory());
    machine::startReadyReport(machine::hostSetting("SIPPKART_READY_REPORT"));
    sdl::installSdlHost(terminal::keepTextScreenOnTerminal);
    // Through the host's end, so that the window is closed and the printer
    // finished however the program ends.
    machine::endProgram(shell::runMainProgram(argc, argv));
}
