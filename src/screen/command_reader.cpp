#include "screen/command_reader.h"

#include "common/pause.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "screen/icon_bar.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace {

// The pointer position at the last hover-help update.
int hoverX = 0;
int hoverY = 0;

CommandCode readKeyCommand() {
    const std::uint8_t character = machine::readKey();
    const std::uint8_t scanCode = character == 0 ? machine::readKey() : 0;
    widgets::flushKeyboard();
    return commandOfKey(character, scanCode);
}

// The mouse overrides a key of the same pass; asking clears the release counts.
CommandCode mouseCommand(CommandCode code) {
    if (toolkit::buttonReleases(toolkit::LEFT_BUTTON) > 0) {
        code = MOUSE_LEFT_CLICK;
    }
    if (toolkit::buttonReleases(toolkit::RIGHT_BUTTON) > 0) {
        code = MOUSE_RIGHT_CLICK;
    }
    if (toolkit::mouseButtons() == 1) {
        code = MOUSE_LEFT_HELD;
    }
    return code;
}

// A notch of the wheel as a code where the wheel counts, else dropped.
CommandCode wheelCommand(bool takeWheel) {
    if (!takeWheel) {
        machine::mouseDropWheelNotches();
        return NO_COMMAND;
    }
    switch (machine::mouseTakeWheelNotch()) {
    case 1:
        return MOUSE_WHEEL_DOWN;
    case -1:
        return MOUSE_WHEEL_UP;
    default:
        return NO_COMMAND;
    }
}

// Shows the help text of the icon under the pointer once the pointer has
// entered another cell of the hover grid.
void showHoverHelp() {
    const int x = toolkit::mouseX();
    const int y = toolkit::mouseY();
    if (x / HOVER_GRID == hoverX / HOVER_GRID && y / HOVER_GRID == hoverY / HOVER_GRID) {
        return;
    }
    toolkit::hidePointer();
    for (const BarTarget& target : ICON_BAR) {
        if (target.helpText != nullptr && toolkit::pointerIn(target.area)) {
            widgets::showStatus(target.helpText);
        }
    }
    hoverX = x;
    hoverY = y;
    toolkit::showPointer();
}

// A printout that the print command failed to print is shown once, by the
// first pass that begins after the failure is known: a failure found in the
// wait that brought a command is shown when the reader is next called, after
// what the command showed itself.
void showPrinterFailure() {
    if (!machine::printerTakeFailure()) {
        return;
    }
    toolkit::hidePointer();
    widgets::showStatus("FEHLER: DRUCKER NICHT BEREIT");
    toolkit::showPointer();
}

CommandCode waitForCommand(bool stopOnHostQuit, bool takeWheel) {
    machine::setWaitSite("readCommand");
    CommandCode code = NO_COMMAND;
    while (code == NO_COMMAND) {
        showPrinterFailure();
        // keyWaiting lets the machine wait briefly for the host when nothing
        // is waiting, so this loop does not spin.
        if (machine::keyWaiting()) {
            code = readKeyCommand();
        }
        code = mouseCommand(code);
        if (code == NO_COMMAND) {
            code = wheelCommand(takeWheel);
        }
        if (code == NO_COMMAND) {
            if (stopOnHostQuit && machine::hostQuitRequested()) {
                return NO_COMMAND;
            }
            showHoverHelp();
        } else if (code != MOUSE_LEFT_HELD) {
            // The host may hand over a pointer move together with the click or
            // key that follows it. The hover step sees the move first, as it
            // would have in a pass of its own before the button went down, so
            // that it does not overwrite the command's own message afterwards.
            showHoverHelp();
        }
    }
    return code;
}

} // namespace

CommandCode commandOfKey(std::uint8_t character, std::uint8_t scanCode) {
    switch (character) {
    case 13:
        return KEY_ENTER;
    case 27:
        return KEY_ESCAPE;
    case 'J':
    case 'j':
        return KEY_YES;
    case 'N':
    case 'n':
        return KEY_NO;
    case 0:
        break;
    default:
        return NO_COMMAND;
    }
    switch (scanCode) {
    case machine::SCAN_LEFT:
        return KEY_LEFT;
    case machine::SCAN_RIGHT:
        return KEY_RIGHT;
    case machine::SCAN_UP:
        return KEY_UP;
    case machine::SCAN_DOWN:
        return KEY_DOWN;
    case machine::SCAN_PAGE_UP:
        return KEY_PAGE_UP;
    case machine::SCAN_PAGE_DOWN:
        return KEY_PAGE_DOWN;
    case machine::SCAN_HOME:
        return KEY_HOME;
    case machine::SCAN_END:
        return KEY_END;
    case machine::SCAN_F10:
        return KEY_F10;
    default:
        return NO_COMMAND;
    }
}

CommandCode readCommandWaiting(bool stopOnHostQuit, bool takeWheel) {
    const CommandCode code = waitForCommand(stopOnHostQuit, takeWheel);
    // Each poll that finds the left button held is one step of a repeat.
    if (code == MOUSE_LEFT_HELD) {
        common::beginRepeatedStep();
    } else {
        common::endRepeatedSteps();
    }
    return code;
}

CommandCode readCommandOrHostQuit(bool stopOnHostQuit) {
    return readCommandWaiting(stopOnHostQuit, false);
}

CommandCode readListCommand() {
    return readCommandWaiting(false, true);
}

CommandCode readCommand() {
    return readCommandOrHostQuit(false);
}

void resetHoverPosition() {
    hoverX = 0;
    hoverY = 0;
}
