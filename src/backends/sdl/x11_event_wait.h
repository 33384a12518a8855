// Waiting for X events on the window's display connection itself.
//
// SDL's own timed wait wakes itself up by sending an event to the window over
// a second X connection whenever an event arrives during the wait. When the
// program destroys the window right after (it quits on a click of END or on a
// close request), the X server may answer that event with BadWindow, and
// Xlib's default handler then ends the program with exit code 1. Waiting on
// the connection here never sends such an event.
#pragma once
#include <SDL.h>

namespace sdl {

// Binds the wait to the window's display connection; false when the window
// is not an X11 window (other window systems keep SDL's own wait).
bool bindX11Wait(SDL_Window* window);
void unbindX11Wait();
bool x11WaitBound();
// Sends what is queued for the display, then waits until the connection or
// the other descriptor (-1: none) has input, at most milliseconds (negative:
// no limit).
void waitForX11Input(int milliseconds, int otherDescriptor);

} // namespace sdl
