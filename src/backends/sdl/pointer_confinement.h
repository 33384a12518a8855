// While the program keeps its pointer inside a range of the screen (a dialog
// does), the desktop's pointer is held inside the same part of the window, so
// that the two agree when the range ends and the hidden desktop pointer cannot
// wait elsewhere, over an icon, for the moment the range is lifted.
#pragma once
#include "backends/sdl/picture_placement.h"

namespace sdl {

// A rectangle in window pixels: left, top, width and height.
struct WindowRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRectangle&) const = default;
};

// The window pixels that show the screen pixels minX..maxX, minY..maxY
// (inclusive) of a picture placed as given.
WindowRectangle windowRectangleOfRange(const PicturePlacement& placement, int minX, int minY,
                                       int maxX, int maxY);

// Whether the desktop's pointer is held inside a range of the mouse driver
// (inclusive screen pixels): a range that leaves out no more than one pixel
// at each edge of the screen, as the one after a list or a search (from 1, 1)
// does, is no dialog's; holding the desktop's pointer there would keep it
// inside the window.
bool rangeHoldsDesktopPointer(int minX, int minY, int maxX, int maxY);

// Holds the desktop's pointer inside the mouse driver's range, or frees it when
// the range does not hold it (rangeHoldsDesktopPointer). A desktop pointer
// that is over the window but outside the range is first put where the
// program's pointer is. Called when the range changes and when the picture
// moves in the window (a new size).
void holdDesktopPointerInRange();

} // namespace sdl
