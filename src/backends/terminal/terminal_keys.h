// Which keys from the terminal (as ncursesw reads them) become keys of the
// keyboard buffer: characters in code page 437, control codes as themselves
// (the interrupt key is Ctrl+C, code 3), and the editing and function keys as
// keys without a character and their PC scan codes.
#pragma once
#include <cstdint>
#include <cwchar>

namespace terminal {

struct TerminalKey {
    bool delivered = false;     // false: not a PC key (or a character code page 437 lacks)
    std::uint8_t character = 0; // 0 for a key without a character
    std::uint8_t scanCode = 0;
};

// The PC key of what wget_wch returned: a character (functionKey false) or a
// KEY_* code (functionKey true, for KEY_CODE_YES).
TerminalKey mapTerminalKey(bool functionKey, wint_t key);

} // namespace terminal
