#include "backends/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curses.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "backends/terminal/terminal_keys.h"
#include "backends/terminal/terminal_output.h"
#include "backends/terminal/terminal_screen.h"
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
// The longest slice of a sleep between two looks at the terminal.
constexpr int SLEEP_SLICE_MILLISECONDS = 10;

std::chrono::steady_clock::time_point lastPresent{};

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

// Takes every key the terminal has sent.
void takeKeys() {
    wint_t key = 0;
    for (int status = wget_wch(stdscr, &key); status != ERR; status = wget_wch(stdscr, &key)) {
        keyFromTerminal(status, key);
    }
}

void waitForInput(int milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A signal (a resize) ends the wait early; the keys are taken in anyway.
    const int ready = ::poll(&input, 1, milliseconds);
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // A terminal that went away answers at once: wait anyway, not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void pumpEvents(int waitMilliseconds) {
    if (!screenActive()) {
        return;
    }
    takeKeys();
    present(waitMilliseconds > 0);
    if (waitMilliseconds > 0 && machine::keyboard().waiting.empty()) {
        // The idle wait, with the screen shown: the program is ready.
        machine::reportReady();
        waitForInput(waitMilliseconds);
        takeKeys();
    }
}

void sleepMilliseconds(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        if (screenActive()) {
            takeKeys();
            present(true);
        }
        waitForInput(static_cast<int>(std::min<long long>(left, SLEEP_SLICE_MILLISECONDS)));
    }
}

// The text that stays goes to the normal screen, after the full-screen mode.
void keepTextScreen(const machine::TextConsoleState& console) {
    stopScreen();
    keepTextScreenOnTerminal(console);
}

[[noreturn]] void endProgram(int exitCode) {
    stopScreen();
    machine::closePrinter();
    std::fflush(stdout);
    std::exit(exitCode);
}

void stopScreenAtExit() {
    stopScreen();
}

bool tooSmall(int columns, int rows) {
    return columns < machine::TEXT_COLUMNS || rows < machine::TEXT_ROWS;
}

} // namespace

TerminalStartResult installTerminalHost(const char* tooSmallNotice) {
    // A terminal known to be too small is told so before the full screen shows.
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
    std::atexit(stopScreenAtExit);
    machine::Host host;
    host.pumpEvents = pumpEvents;
    host.sleepMilliseconds = sleepMilliseconds;
    host.keepTextScreen = keepTextScreen;
    host.endProgram = endProgram;
    machine::installHost(host);
    return {};
}

} // namespace terminal
