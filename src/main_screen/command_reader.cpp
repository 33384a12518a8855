#include "main_screen/command_reader.h"

#include "common/pause.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "main_screen/icon_bar.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace main_screen {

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
        code = CommandCode::leftClick;
    }
    if (toolkit::buttonReleases(toolkit::RIGHT_BUTTON) > 0) {
        code = CommandCode::rightClick;
    }
    if (toolkit::mouseButtons() == 1) {
        code = CommandCode::leftHeld;
    }
    return code;
}

// A notch of the wheel as a code where the wheel counts, else dropped.
CommandCode wheelCommand(bool takeWheel) {
    if (!takeWheel) {
        machine::mouseDropWheelNotches();
        return CommandCode::none;
    }
    switch (machine::mouseTakeWheelNotch()) {
    case 1:
        return CommandCode::wheelDown;
    case -1:
        return CommandCode::wheelUp;
    default:
        return CommandCode::none;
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
    CommandCode code = CommandCode::none;
    while (code == CommandCode::none) {
        showPrinterFailure();
        // keyWaiting lets the machine wait briefly for the host when nothing
        // is waiting, so this loop does not spin.
        if (machine::keyWaiting()) {
            code = readKeyCommand();
        }
        code = mouseCommand(code);
        if (code == CommandCode::none) {
            code = wheelCommand(takeWheel);
        }
        if (code == CommandCode::none) {
            if (stopOnHostQuit && machine::hostQuitRequested()) {
                return CommandCode::none;
            }
            showHoverHelp();
        } else if (code != CommandCode::leftHeld) {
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
        return CommandCode::enter;
    case 27:
        return CommandCode::escape;
    case 'J':
    case 'j':
        return CommandCode::yes;
    case 'N':
    case 'n':
        return CommandCode::no;
    case 0:
        break;
    default:
        return CommandCode::none;
    }
    switch (scanCode) {
    case machine::SCAN_LEFT:
        return CommandCode::left;
    case machine::SCAN_RIGHT:
        return CommandCode::right;
    case machine::SCAN_UP:
        return CommandCode::up;
    case machine::SCAN_DOWN:
        return CommandCode::down;
    case machine::SCAN_PAGE_UP:
        return CommandCode::pageUp;
    case machine::SCAN_PAGE_DOWN:
        return CommandCode::pageDown;
    case machine::SCAN_HOME:
        return CommandCode::home;
    case machine::SCAN_END:
        return CommandCode::end;
    case machine::SCAN_F10:
        return CommandCode::f10;
    default:
        return CommandCode::none;
    }
}

CommandCode readCommandWaiting(bool stopOnHostQuit, bool takeWheel) {
    const CommandCode code = waitForCommand(stopOnHostQuit, takeWheel);
    // Each poll that finds the left button held is one step of a repeat.
    if (code == CommandCode::leftHeld) {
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

} // namespace main_screen
