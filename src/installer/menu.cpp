#include "installer/menu.h"

#include <algorithm>
#include <string>

#include "installer/installer_screen.h"
#include "installer/manual_printing.h"
#include "installer/manual_viewer.h"
#include "installer/program_installation.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/random_numbers.h"
#include "machine/ready_report.h"

bool menuDone = false;

namespace {

constexpr std::uint8_t KEY_ENTER = 13;

enum MenuLine : int {
    LINE_INSTALL = 1,
    LINE_SHOW_MANUAL = 2,
    LINE_PRINT_MANUAL = 3,
    LINE_CONTACT = 4,
    LINE_END = 5,
};

// Runs the action of a line; false for the last line, which has none.
bool runMenuAction(int line) {
    switch (line) {
    case LINE_INSTALL:
        installProgram();
        return true;
    case LINE_SHOW_MANUAL:
        showManual();
        return true;
    case LINE_PRINT_MANUAL:
        printManual();
        return true;
    case LINE_CONTACT:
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
    while (!menuDone) {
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
        } else if (key == KEY_ENTER) {
            if (current == LINE_END) {
                menuDone = true;
            } else if (runMenuAction(current)) {
                previous = 0;
                current = 1;
                highlightMenuLine(previous, current);
            }
        }
    }
}
