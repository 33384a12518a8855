// The BIOS keyboard buffer: up to 15 waiting keys, each a (character, scan
// code) pair. Hosts put keys in with the host-side functions at the end. Keys
// that come faster than the program reads them (a pasted text) wait on the
// host's side until the buffer has space, as they would in the host's own input.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

namespace machine {

constexpr int KEYBOARD_BUFFER_KEYS = 15;
// How many keys may wait on the host's side behind a full buffer; more are
// dropped, so that a key held down while the program is busy cannot pile up
// keys without end.
constexpr int HOST_WAITING_KEYS = 256;

// Scan codes of the keys without a character.
constexpr std::uint8_t SCAN_F1 = 59;
constexpr std::uint8_t SCAN_F10 = 68;
constexpr std::uint8_t SCAN_HOME = 71;
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_PAGE_UP = 73;
constexpr std::uint8_t SCAN_LEFT = 75;
constexpr std::uint8_t SCAN_RIGHT = 77;
constexpr std::uint8_t SCAN_END = 79;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t SCAN_PAGE_DOWN = 81;
constexpr std::uint8_t SCAN_INSERT = 82;
constexpr std::uint8_t SCAN_DELETE = 83;

struct KeyStroke {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
};

struct KeyboardState {
    std::deque<KeyStroke> waiting;
    // Keys behind a full buffer, in the order typed; empty while it has space.
    std::deque<KeyStroke> hostWaiting;
    // The scan code that the next read returns after a key without character.
    int pendingScanCode = -1;
};

KeyboardState& keyboard();

// True when a key is waiting; the key stays waiting. An empty buffer lets the
// host wait briefly for its next event, so polling costs almost nothing.
bool keyWaiting();

// Waits for a key and returns its character; a key without a character returns
// 0 and then its scan code on the next read.
std::uint8_t readKey();

// True when a key is waiting, after taking in what the host has without
// waiting: for loops that work and look for a key in passing (printing looks
// for Esc after each line). Unlike keyWaiting it does not end a printout.
bool keyWaitingNow();

// Drops every key typed but not yet read, also those on the host's side.
void discardWaitingKeys();

// Host side. A key beyond the 15th waiting one waits on the host's side until
// a read makes space; beyond HOST_WAITING_KEYS more it is dropped.
void hostKeyStroke(std::uint8_t character, std::uint8_t scanCode);
void hostExtendedKey(std::uint8_t scanCode);
// Typed text in UTF-8; a character that code page 437 lacks, or whose code is
// a control code (below 32, 127), is dropped whole.
void hostTextTyped(std::string_view utf8);

} // namespace machine
