// The program's whole access to the mouse: small operations over the driver.
#pragma once
#include <cstdint>

#include "toolkit/rectangle.h"

namespace toolkit {

constexpr int LEFT_BUTTON = 0;
constexpr int RIGHT_BUTTON = 1;

bool mouseInstalled();
// Ends the program with exit code 1 and a message when no driver is present.
void requireMouse();
void showPointer();
void hidePointer();
std::uint8_t mouseButtons();
int mouseX();
int mouseY();
void limitPointer(const Rectangle& area);
struct PointerPosition {
    int x = 0;
    int y = 0;
};
// The pointer's position, read once, as one driver call gives x and y together.
PointerPosition pointerPosition();
// True when x1 <= x <= x2 and y1 <= y <= y2, compared as unsigned 16-bit numbers.
bool positionIn(const Rectangle& area, PointerPosition position);
// positionIn for the pointer's position now.
bool pointerIn(const Rectangle& area);
// Releases of the button since it was last asked (low 8 bits); asking clears them.
std::uint8_t buttonReleases(int button);

} // namespace toolkit
