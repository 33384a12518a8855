#include "machine/keyboard_buffer.h"

#include "machine/code_page_437.h"
#include "machine/host.h"
#include "machine/printer.h"
#include "machine/ready_report.h"

namespace machine {
namespace {

KeyboardState state;

// Typed text gives characters only: the screen glyphs of the control codes
// (the note for 13, the inverse bullet for 8, the bullet for 7) would
// otherwise arrive as Enter, Backspace or Ctrl+G, and 127 as Ctrl+Backspace.
bool isTypedCharacter(std::uint8_t code) {
    return code >= 32 && code != 127;
}

// A read made space in the buffer: the first key waiting on the host's side
// moves in.
void takeHostWaitingKey() {
    if (!state.hostWaiting.empty()) {
        state.waiting.push_back(state.hostWaiting.front());
        state.hostWaiting.pop_front();
    }
}

// Puts a key into the buffer, or behind a full one on the host's side.
void putKey(std::uint8_t character, std::uint8_t scanCode) {
    if (static_cast<int>(state.waiting.size()) < KEYBOARD_BUFFER_KEYS) {
        state.waiting.push_back({character, scanCode});
    } else if (static_cast<int>(state.hostWaiting.size()) < HOST_WAITING_KEYS) {
        state.hostWaiting.push_back({character, scanCode});
    }
}

} // namespace

KeyboardState& keyboard() {
    return state;
}

bool keyWaiting() {
    // The program waits for input: a printout to a command is over, also
    // when a key typed meanwhile is already there.
    printerEndPrintout();
    if (state.pendingScanCode >= 0 || !state.waiting.empty()) {
        return true;
    }
    waitForHost();
    return state.pendingScanCode >= 0 || !state.waiting.empty();
}

bool keyWaitingNow() {
    pollHost();
    return state.pendingScanCode >= 0 || !state.waiting.empty();
}

std::uint8_t readKey() {
    if (state.pendingScanCode >= 0) {
        const auto scanCode = static_cast<std::uint8_t>(state.pendingScanCode);
        state.pendingScanCode = -1;
        return scanCode;
    }
    while (state.waiting.empty()) {
        waitForHost();
    }
    const KeyStroke key = state.waiting.front();
    state.waiting.pop_front();
    takeHostWaitingKey();
    if (key.character == 0) {
        state.pendingScanCode = key.scanCode;
    }
    return key.character;
}

void discardWaitingKeys() {
    pollHost();
    state.waiting.clear();
    state.hostWaiting.clear();
    state.pendingScanCode = -1;
}

void hostKeyStroke(std::uint8_t character, std::uint8_t scanCode) {
    noteInputTaken();
    putKey(character, scanCode);
}

void hostExtendedKey(std::uint8_t scanCode) {
    hostKeyStroke(0, scanCode);
}

void hostTextTyped(std::string_view utf8) {
    noteInputTaken();
    for (const char code : utf8ToCp437(utf8)) {
        if (isTypedCharacter(static_cast<std::uint8_t>(code))) {
            putKey(static_cast<std::uint8_t>(code), 0);
        }
    }
}

} // namespace machine
