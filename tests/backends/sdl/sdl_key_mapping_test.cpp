/*
 * Runs SDL key codes with modifier bits through mapSdlKey and switchesFullScreen and compares the
 * answers with tables of expected values. One table holds keys that must arrive as a character and
 * scan code, the next holds keys that mapSdlKey must not deliver, and the last covers the
 * full-screen switch. The calls take just a key and its modifiers, so the tests need no window and
 * no event queue.
 */
#include "backends/sdl/sdl_key_mapping.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlKeyMappingTest, KeysWithoutTextBecomePcKeys) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        std::uint16_t modifiers;
        int character;
        int scanCode;
    };
    // Keys without a character carry 0 and are told apart by scan code. Without Num Lock the
    // keypad digits act as cursor keys: keypad 8 gives 72, the same as the up key.
    const Case cases[] = {
        {"Enter", SDLK_RETURN, KMOD_NONE, 13, 28},
        {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 13, 28},
        {"Esc", SDLK_ESCAPE, KMOD_NONE, 27, 1},
        {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 8, 14},
        {"Tab", SDLK_TAB, KMOD_NONE, 9, 15},
        {"Ctrl+A", SDLK_a, KMOD_LCTRL, 1, 30},
        {"Ctrl+Shift+C", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, 3, 46},
        {"Ctrl+Z", SDLK_z, KMOD_LCTRL, 26, 44},
        {"up", SDLK_UP, KMOD_NONE, 0, 72},
        {"down", SDLK_DOWN, KMOD_NUM, 0, 80},
        {"left", SDLK_LEFT, KMOD_NONE, 0, 75},
        {"right", SDLK_RIGHT, KMOD_NONE, 0, 77},
        {"Home", SDLK_HOME, KMOD_NONE, 0, 71},
        {"End", SDLK_END, KMOD_NONE, 0, 79},
        {"Page Up", SDLK_PAGEUP, KMOD_NONE, 0, 73},
        {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, 0, 81},
        {"Ins", SDLK_INSERT, KMOD_NONE, 0, 82},
        {"Del", SDLK_DELETE, KMOD_NONE, 0, 83},
        {"F1", SDLK_F1, KMOD_NONE, 0, 59},
        {"F10", SDLK_F10, KMOD_NONE, 0, 68},
        {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, 0, 72},
        {"keypad . without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, 0, 83},
    };
    for (const Case& c : cases) {
        const sdl::MappedKey key = sdl::mapSdlKey(c.key, c.modifiers);
        EXPECT_TRUE(key.delivered) << c.what;
        EXPECT_EQ(key.character, c.character) << c.what;
        EXPECT_EQ(key.scanCode, c.scanCode) << c.what;
        // True for the Ctrl+letter rows: Ctrl+A gives 1 and 30. Enter (13, 28), Backspace (8, 14)
        // and Tab (9, 15) also lie within 1 to 26, so the scan code rules them out. The expression
        // fits just these rows: a new row for a Ctrl+letter with a scan code of 28 or less, such
        // as Q at 16, would need a different test.
        EXPECT_EQ(key.swallowsText, c.character >= 1 && c.character <= 26 && c.scanCode > 28)
            << c.what;
    }
}

TEST(SdlKeyMappingTest, KeysThatTypeTextAreLeftToTextInput) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        std::uint16_t modifiers;
    };
    // Ctrl together with right Alt or the mode key counts as AltGr and types text, while Ctrl+A
    // alone is delivered above. F11 and Shift type nothing but are not delivered either.
    const Case cases[] = {
        {"a", SDLK_a, KMOD_NONE},
        {"Shift+a", SDLK_a, KMOD_LSHIFT},
        {"AltGr+q (Ctrl and right Alt)", SDLK_q, KMOD_LCTRL | KMOD_RALT},
        {"AltGr as mode key with Ctrl", SDLK_e, KMOD_LCTRL | KMOD_MODE},
        {"space", SDLK_SPACE, KMOD_NONE},
        {"digit", SDLK_5, KMOD_NONE},
        {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM},
        {"F11", SDLK_F11, KMOD_NONE},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(sdl::mapSdlKey(c.key, c.modifiers).delivered) << c.what;
    }
}

TEST(SdlKeyMappingTest, AltEnterAndF11SwitchFullScreenAndNothingElseDoes) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        std::uint16_t modifiers;
        bool switches;
    };
    // Either Alt key will do, and extra Num Lock or Shift bits must not hinder the switch. Alt+a
    // shows that Alt alone is not enough.
    const Case cases[] = {
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
        {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, true},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, true},
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Shift+F11", SDLK_F11, KMOD_LSHIFT, true},
        {"Enter", SDLK_RETURN, KMOD_NONE, false},
        {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, false},
        {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, false},
        {"F10", SDLK_F10, KMOD_NONE, false},
        {"Alt+a", SDLK_a, KMOD_LALT, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::switchesFullScreen(c.key, c.modifiers), c.switches) << c.what;
    }
}

} // namespace
