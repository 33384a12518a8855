#pragma once
// The SDL window that shows the picture: it turns the framebuffer into RGB
// through the current palette and shows it when it has changed, at most once
// per display refresh, with the mouse pointer drawn over it.
#include <SDL.h>

namespace sdl {

// One display refresh: the shortest time between two presented frames.
constexpr Uint64 FRAME_MILLISECONDS = 16;

// Opens the window (video must be started) and shows the first frame at once.
bool openWindow();
void closeWindow();

// Where the picture lies in the window, in window coordinates.
struct PictureGeometry {
    int offsetX = 0;
    int offsetY = 0;
    int scale = 1;
};
PictureGeometry pictureGeometry();

// The window needs its picture again (it was uncovered or resized).
void requestRepaint();

// Presents the picture when it changed since it was last shown and one
// display refresh has passed since then.
void presentIfDue();

// How long until a changed picture is due; a long time when nothing changed.
Uint64 millisecondsUntilPresentDue(Uint64 now);

} // namespace sdl
