// Which SDL key presses become keys of the keyboard buffer by themselves. Keys
// that type text (letters, digits, space, umlauts) arrive as SDL text input
// instead and are not mapped here, so that every key is delivered once.
#pragma once
#include <SDL_keycode.h>
#include <cstdint>

namespace sdl {

struct MappedKey {
    bool delivered = false;     // false: the key is left to text input, or is not a PC key
    std::uint8_t character = 0; // 0 for a key without a character
    std::uint8_t scanCode = 0;
    // A control key (Ctrl+A ... Ctrl+Z): the text input of the same press, if
    // the host sends one, must be dropped.
    bool swallowsText = false;
};

// The PC key of an SDL key press with its modifier state (KMOD_* bits).
MappedKey mapSdlKey(SDL_Keycode key, std::uint16_t modifiers);

// Alt+Enter and F11 switch between the window and full screen; such a press
// is the window's, never the program's.
bool switchesFullScreen(SDL_Keycode key, std::uint16_t modifiers);

} // namespace sdl
