// The mouse driver as the standard DOS driver keeps it: position, button bits,
// a release counter per button that asking clears, show/hide nesting and a
// confinement range that the reported position never leaves. Hosts report
// motion and buttons through the host-side functions at the end.
#pragma once
#include <array>
#include <cstdint>

namespace machine {

constexpr int MOUSE_BUTTON_COUNT = 3; // left 0, right 1, middle 2

struct MouseDriverState {
    bool installed = true;
    int x = 320;
    int y = 240;
    std::uint8_t buttons = 0; // bit 0 left, bit 1 right, bit 2 middle
    std::array<std::uint16_t, MOUSE_BUTTON_COUNT> releases{};
    int visibility = -1; // the pointer shows while this is 0
    int minX = 0;
    int maxX = 639;
    int minY = 0;
    int maxY = 479;
    // Where the host's pointer counts as being, before confinement: where it
    // last moved to, or where a new range held the pointer since.
    int handX = 320;
    int handY = 240;
    // Notches of the wheel not taken yet: positive towards the user (down).
    int wheelNotches = 0;
};

MouseDriverState& mouseDriver();

// Service 0: true when a driver is installed; hides the pointer, centres it and
// gives it the whole screen.
bool mouseReset();
void mouseShowPointer();
void mouseHidePointer();
bool mousePointerVisible();
// Service 3, after taking in what the host has reported.
int mousePositionX();
int mousePositionY();
std::uint8_t mouseButtonBits();
// Service 6: releases of the button since it was last asked; clears the count.
std::uint16_t mouseTakeReleases(int button);
// Services 7 and 8. A minimum above the maximum is swapped, as the driver does.
// The pointer is moved into the new range and then stays where it is until
// the host's pointer next moves, as the DOS driver's pointer stayed where a
// range had held it when the range grew again. The host is informed of the range,
// to hold its own pointer inside it too.
void mouseSetHorizontalRange(int minimum, int maximum);
void mouseSetVerticalRange(int minimum, int maximum);

// The wheel, beside the driver's services (the DOS driver had none): one
// notch not taken yet, +1 down, -1 up, 0 for none.
int mouseTakeWheelNotch();
// Forgets the notches not taken.
void mouseDropWheelNotches();

// Host side: pointer motion in screen pixels (clamped to the range) and buttons.
void hostPointerMoved(int x, int y);
void hostButtonChanged(int button, bool down);
// Wheel notches, positive towards the user.
void hostWheelTurned(int notches);

} // namespace machine
