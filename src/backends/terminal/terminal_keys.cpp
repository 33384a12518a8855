/*
 * Translates one key read by curses into a character and scan code for the keyboard buffer. The
 * caller's flag selects one of two paths: curses key codes go through comparisons and a table,
 * characters through the control codes and then code page 437. A key that neither path can map
 * comes back as a default TerminalKey, whose delivered flag is false.
 */
#include "backends/terminal/terminal_keys.h"

#include <array>
#include <curses.h>
#include <utility>

#include "machine/code_page_437.h"
#include "machine/keyboard_buffer.h"

namespace terminal {
namespace {

constexpr std::uint8_t CODE_BACKSPACE = 8;
constexpr std::uint8_t CODE_ENTER = 13;
constexpr std::uint8_t CODE_ESCAPE = 27;
constexpr wint_t CODE_DELETE = 127; // what most terminals send for Backspace

TerminalKey withCharacter(std::uint8_t character, std::uint8_t scanCode = 0) {
    return {true, character, scanCode};
}

TerminalKey extended(std::uint8_t scanCode) {
    return {true, 0, scanCode};
}

TerminalKey mapFunctionKey(wint_t key) {
    // The number pad's corners (KEY_A1 ...) are its Home, Page Up, End and Page Down.
    constexpr std::array<std::pair<int, std::uint8_t>, 14> KEYS = {{
        {KEY_UP, machine::SCAN_UP},
        {KEY_DOWN, machine::SCAN_DOWN},
        {KEY_LEFT, machine::SCAN_LEFT},
        {KEY_RIGHT, machine::SCAN_RIGHT},
        {KEY_HOME, machine::SCAN_HOME},
        {KEY_END, machine::SCAN_END},
        {KEY_PPAGE, machine::SCAN_PAGE_UP},
        {KEY_NPAGE, machine::SCAN_PAGE_DOWN},
        {KEY_IC, machine::SCAN_INSERT},
        {KEY_DC, machine::SCAN_DELETE},
        {KEY_A1, machine::SCAN_HOME},
        {KEY_A3, machine::SCAN_PAGE_UP},
        {KEY_C1, machine::SCAN_END},
        {KEY_C3, machine::SCAN_PAGE_DOWN},
    }};
    if (key == KEY_BACKSPACE) {
        return withCharacter(CODE_BACKSPACE, 14);
    }
    if (key == KEY_ENTER) {
        return withCharacter(CODE_ENTER, 28);
    }
    // Relies on F1 to F10 having consecutive scan codes: F3 becomes SCAN_F1 + 2. Higher function
    // keys fall through and are not delivered.
    if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10))) {
        return extended(static_cast<std::uint8_t>(machine::SCAN_F1 + (key - KEY_F(1))));
    }
    for (const auto& [curses, scanCode] : KEYS) {
        if (key == static_cast<wint_t>(curses)) {
            return extended(scanCode);
        }
    }
    return {};
}

TerminalKey mapCharacter(wint_t key) {
    switch (key) {
    case '\r':
        return withCharacter(CODE_ENTER, 28);
    case CODE_ESCAPE:
        return withCharacter(CODE_ESCAPE, 1);
    // Terminals differ in which of the two codes Backspace sends, so both give the same key. The
    // Delete key itself arrives as KEY_DC on the other path.
    case CODE_DELETE:
    case CODE_BACKSPACE:
        return withCharacter(CODE_BACKSPACE, 14);
    case '\t':
        return withCharacter('\t', 15);
    default:
        break;
    }
    // Other control codes pass unchanged with scan code 0, so Ctrl+C arrives as 3. The keys with
    // scan codes of their own must be picked out before this.
    if (key < 32) {
        return withCharacter(static_cast<std::uint8_t>(key));
    }
    const int code = machine::unicodeToCp437(static_cast<char32_t>(key));
    // Code page 437 also has pictures at codes below 32 and at 127; delivered, they would be taken
    // for control keys.
    if (code < 32 || code == CODE_DELETE) {
        return {};
    }
    return withCharacter(static_cast<std::uint8_t>(code));
}

} // namespace

// The flag is essential: KEY_* values overlap ordinary characters, KEY_UP being 259, which is also
// the letter U+0103.
TerminalKey mapTerminalKey(bool functionKey, wint_t key) {
    return functionKey ? mapFunctionKey(key) : mapCharacter(key);
}

} // namespace terminal
