// The window's starting size, a whole scale factor of 640 x 480, and its
// starting place: with the borders that the window manager puts around it,
// the window lies whole in the desktop's usable area, centred.
#pragma once

namespace sdl {

constexpr int LARGEST_SCALE = 16;

// The part of the desktop that windows may take (without panels and docks).
struct DesktopArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window manager's borders around the window (title bar, frame); all 0
// where it tells none.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// Whether the setting SIPPKART_SCALE fixes the scale: a whole number 1..16.
bool scaleFixed(const char* setting);

// The scale: the setting when it fixes it, otherwise the largest whole factor
// at which 640 x 480 with the borders around it fits the usable area (at
// least 1).
int windowScale(const char* setting, const DesktopArea& usable, const WindowBorders& borders);

// The top left corner of the window's frame (its borders' outer corner) at
// which the window of that size lies centred in the usable area; a window
// larger than the area has it at the area's corner, so that its title bar
// stays within reach.
WindowPosition centredFramePosition(const DesktopArea& usable, const WindowBorders& borders,
                                    int width, int height);

} // namespace sdl
