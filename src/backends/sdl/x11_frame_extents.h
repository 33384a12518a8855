// Learning, before an X11 window shows, which borders the window manager will
// put around it. SDL knows a window's borders from the window manager's
// _NET_FRAME_EXTENTS on the window, which most window managers set only once
// they frame a shown window; one that supports _NET_REQUEST_FRAME_EXTENTS
// sets it on request beforehand, so the window can show at its size at once.
#pragma once
#include <SDL.h>

namespace sdl {

// Asks the window manager to tell its borders around the window (X11, not yet
// shown) and waits up to milliseconds until it has (the property is set).
// False on other window systems, without a window manager that supports the
// request, or when the time ran out.
bool requestX11FrameExtents(SDL_Window* window, int milliseconds);

} // namespace sdl
