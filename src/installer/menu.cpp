#include "installer/menu.h"

#include <algorithm>
#include <string>

#include "installer/installer_screen.h"
#include "installer/installer_state.h"
#include "installer/manual_printing.h"
#include "installer/manual_viewer.h"
#include "installer/program_installation.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/random_numbers.h"
#include "machine/ready_report.h"

namespace installer {

namespace {

constexpr std::uint8_t ENTER_CHARACTER = 13;

// The lines of the menu, numbered from 1 at the top as the cursor counts them.
enum class MenuLine {
    install = 1,
    showManual = 2,
    printManual = 3,
    contact = 4,
    end = 5,
};

MenuLine menuLineAt(int line) {
    return static_cast<MenuLine>(line);
}

// Runs the action of a line; false for the last line, which has none.
bool runMenuAction(MenuLine line) {
    switch (line) {
    case MenuLine::install:
        installProgram();
        return true;
    case MenuLine::showManual:
        showManual();
        return true;
    case MenuLine::printManual:
        printManual();
        return true;
    case MenuLine::contact:
        showContactAddress();
        return true;
    default:
        return false;
    }
}

// The next key. A print command that has failed is reported before the
// menu waits and after every wait that brought no key; one that failed in the
// wait that brought the key, when the menu next waits.
std::uint8_t readMenuKey() {
    showPrinterFailure();
    while (!machine::keyWaiting()) {
        showPrinterFailure();
    }
    return machine::readKey();
}

} // namespace

int menuLineAfter(int current, std::uint8_t scanCode) {
    int line = current;
    if (scanCode == machine::SCAN_UP) {
        --line;
    } else if (scanCode == machine::SCAN_DOWN) {
        ++line;
    }
    return std::clamp(line, 1, MENU_LINES);
}

void menuLoop() {
    machine::seedRandomFromClock();
    int previous = 0;
    int current = 1;
    highlightMenuLine(previous, current);
    while (!installerState.menuDone) {
        machine::setWaitSite("menuLoop");
        machine::setScreenName("menu " + std::to_string(current));
        const std::uint8_t key = readMenuKey();
        if (key == 0) {
            const std::uint8_t scanCode = machine::readKey();
            if (scanCode == machine::SCAN_UP || scanCode == machine::SCAN_DOWN) {
                previous = current;
            }
            current = menuLineAfter(current, scanCode);
            highlightMenuLine(previous, current);
        } else if (key == ENTER_CHARACTER) {
            if (menuLineAt(current) == MenuLine::end) {
                installerState.menuDone = true;
            } else if (runMenuAction(menuLineAt(current))) {
                previous = 0;
                current = 1;
                highlightMenuLine(previous, current);
            }
        }
    }
}

} // namespace installer
