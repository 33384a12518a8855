// Switching the window between its own size and full screen at the desktop's
// resolution (no mode change; the picture keeps its scaling rule). Leaving
// full screen gives the window back the size it had before.
#pragma once
#include <SDL.h>

namespace sdl {

// SIPPKART_FULLSCREEN=1 starts in full screen.
bool fullScreenAtStart(const char* setting);

// The window size to return to when a window created in full screen leaves it.
void setWindowedSize(int width, int height);

// Full screen when the window shows in its own size, and back.
void switchFullScreen(SDL_Window* window);

} // namespace sdl
