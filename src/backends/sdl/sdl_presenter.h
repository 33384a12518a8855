// The SDL window that shows the picture: it turns the framebuffer into RGB
// through the current palette and shows it when it has changed, at most once
// per display refresh, with the mouse pointer drawn over it. The window may
// have any size: the picture is placed in it by the whole-factor rule of
// picture_placement, with black borders.
#pragma once
#include <SDL.h>
#include <string_view>

#include "backends/sdl/picture_placement.h"

namespace sdl {

// One display refresh: the shortest time between two presented frames.
constexpr Uint64 FRAME_MILLISECONDS = 16;

// Opens the window (video must be started) and shows the first frame at once:
// resizable, SIPPKART_SCALE times 640 x 480 (else the largest whole factor at
// which it fits the desktop's usable area with the window manager's borders),
// full screen when SIPPKART_FULLSCREEN=1, with the program's icon and title.
bool openWindow();
void closeWindow();

// The open window; null while there is none.
SDL_Window* pictureWindow();

// The surface pixel that a position in the window (as SDL reports pointer
// positions) points at.
SurfacePoint surfacePointOfWindow(int windowX, int windowY);

// The window needs its picture again (it was uncovered or resized).
void requestRepaint();

// Presents the picture when it changed since it was last shown and one
// display refresh has passed since then.
void presentIfDue();

// How long until a changed picture is due; a long time when nothing changed.
Uint64 millisecondsUntilPresentDue(Uint64 now);

// Switches between the window and full screen.
void switchWindowFullScreen();

// Shows the address file's name (code page 437; empty: none) in the window's
// title. A window opened later takes the machine's document name.
void showDocumentNameInTitle(std::string_view codePage437Name);

} // namespace sdl
