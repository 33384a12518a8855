/*
 * Checks mapTerminalKey, which turns what curses reads into the character and scan code a PC
 * keyboard would give. Each row passes a key with the flag that tells a curses key code from a
 * typed character, and compares the three fields of the result. Keys that have no PC counterpart
 * must come back undelivered with both codes 0.
 */
#include "backends/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <vector>

#include "machine/keyboard_buffer.h"

namespace {

TEST(TerminalKeys, KeysBecomeCharactersOrScanCodes) {
    struct Case {
        const char* what;
        // The flag is needed because curses key codes are numbers that are also valid wide
        // characters.
        bool functionKey;
        wint_t key;
        bool delivered;
        std::uint8_t character;
        std::uint8_t scanCode;
    };
    // Typed characters arrive in code page 437, so U+00E4 becomes 132. Enter and Backspace can
    // come as a character or as a key code, and both ways must give the same pair: 13 and 28, 8
    // and 14.
    const std::vector<Case> cases = {
        {"a letter", false, L'j', true, 'j', 0},
        {"an umlaut", false, L'\u00E4', true, 132, 0},
        {"sharp s", false, L'\u00DF', true, 225, 0},
        {"a character code page 437 lacks", false, L'\u20AC', false, 0, 0},
        {"Enter", false, L'\r', true, 13, 28},
        {"Esc", false, 27, true, 27, 1},
        {"Backspace as DEL", false, 127, true, 8, 14},
        {"the interrupt key", false, 3, true, 3, 0},
        {"Ctrl+L", false, 12, true, 12, 0},
        {"Up", true, KEY_UP, true, 0, machine::SCAN_UP},
        {"Down", true, KEY_DOWN, true, 0, machine::SCAN_DOWN},
        {"Home", true, KEY_HOME, true, 0, machine::SCAN_HOME},
        {"End", true, KEY_END, true, 0, machine::SCAN_END},
        {"the pad's end", true, KEY_C1, true, 0, machine::SCAN_END},
        {"Insert", true, KEY_IC, true, 0, machine::SCAN_INSERT},
        {"Delete", true, KEY_DC, true, 0, machine::SCAN_DELETE},
        {"F1", true, static_cast<wint_t>(KEY_F(1)), true, 0, 59},
        {"F10", true, static_cast<wint_t>(KEY_F(10)), true, 0, 68},
        {"F11 has no PC code here", true, static_cast<wint_t>(KEY_F(11)), false, 0, 0},
        {"the Backspace key", true, KEY_BACKSPACE, true, 8, 14},
        {"the pad's Enter", true, KEY_ENTER, true, 13, 28},
        {"a mouse event", true, KEY_MOUSE, false, 0, 0},
    };
    for (const Case& test : cases) {
        const terminal::TerminalKey key = terminal::mapTerminalKey(test.functionKey, test.key);
        EXPECT_EQ(key.delivered, test.delivered) << test.what;
        EXPECT_EQ(key.character, test.character) << test.what;
        EXPECT_EQ(key.scanCode, test.scanCode) << test.what;
    }
}

} // namespace
