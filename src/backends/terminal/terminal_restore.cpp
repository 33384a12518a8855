/*
 * Leaves the full-screen mode and puts the saved modes back from prepared data, so that a signal
 * handler needs no look-up in the terminal's description. One shared record holds the modes and
 * the byte sequence. rememberTerminalModes has to run before curses changes the modes,
 * restoreOnSignals after curses is set up, because tigetstr reads the loaded description.
 */
#include "backends/terminal/terminal_restore.h"

#include <array>
#include <csignal>
#include <cstring>
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

namespace terminal {
namespace {

constexpr std::size_t SEQUENCE_CAPACITY = 256;

struct RestoreState {
    termios modes{};
    bool modesKnown = false;
    std::array<char, SEQUENCE_CAPACITY> sequence{};
    std::size_t sequenceLength = 0;
};

RestoreState restore;
volatile std::sig_atomic_t fullScreenActive = 0;

constexpr std::array<int, 10> RESTORING_SIGNALS = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                                   SIGBUS,  SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// Appends a capability of the terminal's description, if it has it.
bool appendCapability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    // Null means the terminal lacks the capability, -1 that the name is no string capability.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return false;
    }
    const std::size_t length = std::strlen(value);
    // A value that does not fit is left out whole, so that no cut-off escape sequence reaches the
    // terminal.
    if (restore.sequenceLength + length > restore.sequence.size()) {
        return false;
    }
    std::memcpy(restore.sequence.data() + restore.sequenceLength, value, length);
    restore.sequenceLength += length;
    return true;
}

void appendText(const char* text) {
    const std::size_t length = std::strlen(text);
    if (restore.sequenceLength + length <= restore.sequence.size()) {
        std::memcpy(restore.sequence.data() + restore.sequenceLength, text, length);
        restore.sequenceLength += length;
    }
}

extern "C" void restoreAndEnd(int signalNumber) {
    restoreTerminalNow();
    // The handler was reset to the default on entry: the signal now ends the
    // program (with a core dump for a crash) as it would have.
    std::raise(signalNumber);
}

} // namespace

void rememberTerminalModes() {
    restore.modesKnown = ::tcgetattr(STDIN_FILENO, &restore.modes) == 0;
}

void restoreOnSignals() {
    restore.sequenceLength = 0;
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("Se");
    appendCapability("rmkx");
    // Without a normal screen to return to, a line break puts the next output on a fresh line.
    if (!appendCapability("rmcup")) {
        appendText("\r\n");
    }
    struct sigaction action {};
    action.sa_handler = restoreAndEnd;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND brings the default action back before the handler runs, and SA_NODEFER leaves
    // the signal unblocked, so the raise in restoreAndEnd takes effect at once instead of calling
    // the handler again.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signalNumber : RESTORING_SIGNALS) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void setFullScreenActive(bool active) {
    fullScreenActive = active ? 1 : 0;
}

void restoreTerminalNow() {
    if (fullScreenActive != 0) {
        // Cleared before the write, so a signal arriving during it does not send the sequence a
        // second time.
        fullScreenActive = 0;
        const ssize_t written =
            ::write(STDOUT_FILENO, restore.sequence.data(), restore.sequenceLength);
        static_cast<void>(written);
    }
    if (restore.modesKnown) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.modes);
    }
}

} // namespace terminal
