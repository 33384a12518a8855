/*
 * Translates one key press into a character and scan code pair, keeping no state. mapSdlKey tries
 * the keys with a fixed character, then F1 to F10, Ctrl with a letter, the number pad and last the
 * editing keys; a key found nowhere comes back undelivered. switchesFullScreen has to be asked
 * first, because mapSdlKey would turn Alt+Enter into a plain Enter.
 */
#include "backends/sdl/sdl_key_mapping.h"

#include <array>
#include <utility>

#include "machine/keyboard_buffer.h"

namespace sdl {
namespace {

// The PC scan codes of the letters A..Z (keyboard row order).
constexpr std::array<std::uint8_t, 26> LETTER_SCAN_CODES = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                            36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                            31, 20, 22, 47, 17, 45, 21, 44};

MappedKey withCharacter(std::uint8_t character, std::uint8_t scanCode) {
    return {true, character, scanCode, false};
}

MappedKey extended(std::uint8_t scanCode) {
    return {true, 0, scanCode, false};
}

bool controlHeld(std::uint16_t modifiers) {
    // AltGr (reported as right Alt or as the mode key) with Ctrl types characters.
    return (modifiers & KMOD_CTRL) != 0 && (modifiers & (KMOD_ALT | KMOD_MODE)) == 0;
}

// The key must lie in SDLK_a .. SDLK_z, since the difference indexes the table unchecked. Ctrl+C:
// letter 2, character 3, scan code 46.
MappedKey controlLetter(SDL_Keycode key) {
    const int letter = static_cast<int>(key - SDLK_a);
    return {true, static_cast<std::uint8_t>(letter + 1), LETTER_SCAN_CODES[letter], true};
}

MappedKey editingKey(SDL_Keycode key) {
    constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 10> KEYS = {{
        {SDLK_UP, machine::SCAN_UP},
        {SDLK_DOWN, machine::SCAN_DOWN},
        {SDLK_LEFT, machine::SCAN_LEFT},
        {SDLK_RIGHT, machine::SCAN_RIGHT},
        {SDLK_HOME, machine::SCAN_HOME},
        {SDLK_END, machine::SCAN_END},
        {SDLK_PAGEUP, machine::SCAN_PAGE_UP},
        {SDLK_PAGEDOWN, machine::SCAN_PAGE_DOWN},
        {SDLK_INSERT, machine::SCAN_INSERT},
        {SDLK_DELETE, machine::SCAN_DELETE},
    }};
    for (const auto& [sdlKey, scanCode] : KEYS) {
        if (sdlKey == key) {
            return extended(scanCode);
        }
    }
    return {};
}

// The number pad without Num Lock: the editing keys of the PC pad.
MappedKey padEditingKey(SDL_Keycode key) {
    constexpr std::array<std::pair<SDL_Keycode, std::uint8_t>, 10> KEYS = {{
        {SDLK_KP_8, machine::SCAN_UP},
        {SDLK_KP_2, machine::SCAN_DOWN},
        {SDLK_KP_4, machine::SCAN_LEFT},
        {SDLK_KP_6, machine::SCAN_RIGHT},
        {SDLK_KP_7, machine::SCAN_HOME},
        {SDLK_KP_1, machine::SCAN_END},
        {SDLK_KP_9, machine::SCAN_PAGE_UP},
        {SDLK_KP_3, machine::SCAN_PAGE_DOWN},
        {SDLK_KP_0, machine::SCAN_INSERT},
        {SDLK_KP_PERIOD, machine::SCAN_DELETE},
    }};
    for (const auto& [sdlKey, scanCode] : KEYS) {
        if (sdlKey == key) {
            return extended(scanCode);
        }
    }
    return {};
}

} // namespace

MappedKey mapSdlKey(SDL_Keycode key, std::uint16_t modifiers) {
    // Modifiers play no part for these keys: Shift+Tab gives 9 and 15 just as Tab does.
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return withCharacter(13, 28);
    case SDLK_ESCAPE:
        return withCharacter(27, 1);
    case SDLK_BACKSPACE:
        return withCharacter(8, 14);
    case SDLK_TAB:
        return withCharacter(9, 15);
    default:
        break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        // Counts on the key codes and scan codes both running without gaps: F3 becomes SCAN_F1 +
        // 2.
        return extended(static_cast<std::uint8_t>(machine::SCAN_F1 + (key - SDLK_F1)));
    }
    if (key >= SDLK_a && key <= SDLK_z && controlHeld(modifiers)) {
        return controlLetter(key);
    }
    // With Num Lock on, the pad's digits match no table here and are left to text input.
    if ((modifiers & KMOD_NUM) == 0) {
        const MappedKey pad = padEditingKey(key);
        // An undelivered result only means that this is no pad key; it may still be an editing
        // key.
        if (pad.delivered) {
            return pad;
        }
    }
    return editingKey(key);
}

bool switchesFullScreen(SDL_Keycode key, std::uint16_t modifiers) {
    if (key == SDLK_F11) {
        return true;
    }
    // KMOD_ALT covers the left and the right Alt key, so either one works with both Enter keys.
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

} // namespace sdl
