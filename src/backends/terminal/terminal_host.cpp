#include "backends/terminal/terminal_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <thread>
#include <unistd.h>

#include "backends/terminal/terminal_keys.h"
#include "backends/terminal/terminal_output.h"
#include "backends/terminal/terminal_screen.h"
#include "backends/terminal/terminal_wait.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/printer.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"

namespace terminal {
namespace {

// The shortest time between two presentations by polls that do not wait (one
// display frame): the programs poll in tight loops while they work.
constexpr auto PRESENT_INTERVAL = std::chrono::milliseconds(16);
// A wait without a time limit.
constexpr int NO_TIME_LIMIT = -1;

std::chrono::steady_clock::time_point lastPresent{};
// Standard input while it can still bring keys; -1 once the terminal hung up.
int inputDescriptor = STDIN_FILENO;

void present(bool waiting) {
    const auto now = std::chrono::steady_clock::now();
    if (!waiting && now - lastPresent < PRESENT_INTERVAL) {
        return;
    }
    lastPresent = now;
    presentScreen(false);
}

void keyFromTerminal(int status, wint_t key) {
    if (status == KEY_CODE_YES && key == static_cast<wint_t>(KEY_RESIZE)) {
        screenResized();
        return;
    }
    const TerminalKey mapped = mapTerminalKey(status == KEY_CODE_YES, key);
    if (mapped.delivered) {
        machine::hostKeyStroke(mapped.character, mapped.scanCode);
    } else {
        machine::noteInputTaken(); // taken, though it means nothing to the program
    }
}

// Takes every key the terminal has sent, and a resize. curses resolves a lone
// Esc within the read (after its Esc delay), so nothing is left half read. A
// read can fail with a key put back (a broken multibyte character followed by
// a function key): the terminal has nothing more only when two reads in a
// row bring nothing.
void takeKeys() {
    wint_t key = 0;
    bool failedBefore = false;
    for (;;) {
        const int status = wget_wch(stdscr, &key);
        if (status == ERR) {
            if (failedBefore) {
                return;
            }
            failedBefore = true;
            continue;
        }
        failedBefore = false;
        keyFromTerminal(status, key);
    }
}

// Sleeps until a key or a resize arrives, or milliseconds (NO_TIME_LIMIT:
// however long it takes) have passed. A terminal that went away is no longer
// watched: it would answer every wait at once.
void waitForInput(int milliseconds) {
    if (waitForTerminal(inputDescriptor, milliseconds) == TerminalWake::hungUp) {
        inputDescriptor = -1;
    }
}

// Takes in the terminal's keys; waits for the first one up to
// waitMilliseconds (NO_TIME_LIMIT: however long it takes).
void pumpEvents(int waitMilliseconds) {
    if (!screenActive()) {
        return;
    }
    takeKeys();
    present(waitMilliseconds != 0);
    if (waitMilliseconds != 0 && machine::keyboard().waiting.empty()) {
        // The idle wait, with the screen shown: the program is ready.
        machine::reportReady();
        waitForInput(waitMilliseconds);
        takeKeys();
    }
}

void waitForNextEvent() {
    pumpEvents(NO_TIME_LIMIT);
}

void sleepMilliseconds(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        if (screenActive()) {
            takeKeys();
            present(true);
            waitForInput(static_cast<int>(left));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
        }
    }
}

// The text that stays goes to the normal screen, after the full-screen mode.
void keepTextScreen(const machine::TextConsoleState& console) {
    stopScreen();
    keepTextScreenOnTerminal(console);
}

// The print command's errors held back while the full screen was up come
// after the text that stays.
[[noreturn]] void endProgram(int exitCode) {
    stopScreen();
    std::fflush(stdout);
    machine::holdPrinterErrors(false);
    machine::closePrinter();
    std::fflush(stdout);
    std::exit(exitCode);
}

void stopScreenAtExit() {
    stopScreen();
    std::fflush(stdout);
    machine::holdPrinterErrors(false);
}

bool tooSmall(int columns, int rows) {
    return columns < machine::TEXT_COLUMNS || rows < machine::TEXT_ROWS;
}

} // namespace

TerminalStartResult installTerminalHost(const char* tooSmallNotice) {
    // A terminal known to be too small gets the notice before the full screen shows.
    int columns = 0;
    int rows = 0;
    if (isatty(STDIN_FILENO) == 1 && terminalSizeBeforeStart(columns, rows) &&
        tooSmall(columns, rows)) {
        return {TerminalStart::tooSmall, columns, rows};
    }
    if (!startScreen()) {
        return {TerminalStart::notATerminal, 0, 0};
    }
    if (!gridFits()) {
        const TerminalStartResult result{TerminalStart::tooSmall, terminalColumns(),
                                         terminalRows()};
        stopScreen();
        return result;
    }
    setTooSmallNotice(tooSmallNotice);
    // A print command's errors on the terminal would scribble over the full
    // screen: they wait for the program's end.
    machine::holdPrinterErrors(isatty(STDERR_FILENO) == 1);
    std::atexit(stopScreenAtExit);
    wakeOnResize();
    machine::Host host;
    host.pumpEvents = pumpEvents;
    host.sleepMilliseconds = sleepMilliseconds;
    host.waitForEvent = waitForNextEvent;
    host.keepTextScreen = keepTextScreen;
    host.endProgram = endProgram;
    machine::installHost(host);
    return {};
}

} // namespace terminal
