// The main program SIPPKART.EXE: the machine on SDL (graphics, mouse and
// keyboard) and on the terminal (the text that stays after the end).
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "backends/sdl/sdl_host.h"
#include "backends/terminal/terminal_output.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/printer.h"
#include "shell/program_start.h"

namespace {

// An environment setting, empty when it is not set.
std::string settingOf(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The user's home directory: HOME, or the password database's entry.
std::string homeDirectory() {
    const std::string home = settingOf("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

int main(int argc, char** argv) {
    machine::failWritesBeyondSizeLimit();
    machine::configureDrives(settingOf("SIPPKART_DRIVES"), homeDirectory());
    machine::configurePrinter(settingOf("SIPPKART_PRINTER"), settingOf("SIPPKART_PRINTER_CHARSET"),
                              machine::programHostDirectory());
    sdl::installSdlHost(terminal::keepTextScreenOnTerminal);
    // Through the host's end, so that the window is closed and the printer
    // finished however the program ends.
    machine::endProgram(runMainProgram(argc, argv));
}
