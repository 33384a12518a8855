#include "installer/installer_start.h"

#include "common/palette.h"
#include "installer/installer_screen.h"
#include "installer/installer_state.h"
#include "installer/menu.h"
#include "installer/screen_areas.h"
#include "installer/text_line_editor.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/text_console.h"

using common::Text;

namespace installer {

namespace {

constexpr int REDEFINED_COLOUR = 4;

Text withBackslash(const Text& directory) {
    if (directory.empty() || directory.back() != '\\') {
        return directory + "\\";
    }
    return directory;
}

void startInstaller() {
    // Ctrl-Break needs no switching off: the machine reads the terminal's
    // interrupt key as an ordinary key.
    installerState = InstallerState{};
    common::setPaletteColour(REDEFINED_COLOUR, 0, 0, 34); // a dark blue
    cursorOff();
    drawInstallerScreen();
    showTextStatus("");
    drawMenu();
    installerState.sourcePath = sourcePathOf(machine::programHostDirectory());
}

// The closing message on a cleared black screen, whatever the menu did.
void endInstaller() {
    machine::setTextBackground(0);
    machine::setTextColour(7);
    useTextArea(WHOLE_SCREEN);
    common::setPaletteColour(REDEFINED_COLOUR, 42, 0, 0);
    machine::clearTextWindow();
    cursorOn();
    machine::writeConsoleText("INSTALLATION ");
    machine::writeConsoleText("SippKart");
    machine::writeConsoleText(" BEENDET..");
    machine::endTextLine();
    machine::endTextLine();
    machine::currentHost().keepTextScreen(machine::textConsole());
}

} // namespace

Text sourcePathOf(const std::string& hostDirectory) {
    return withBackslash(hostDirectory.empty() ? Text()
                                               : machine::programDirectoryDosPath(hostDirectory));
}

int runInstaller() {
    startInstaller();
    menuLoop();
    endInstaller();
    return 0;
}

} // namespace installer
