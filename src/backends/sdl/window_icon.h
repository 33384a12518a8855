// The window's icon: the program's LIST icon, the picture that the desktop
// entry shows too. Made at build time from the icon's source by the desktop
// icon tool, as 0xAARRGGBB pixels row by row (colour 8, the icon bar's
// grey, transparent).
#pragma once
#include <SDL.h>
#include <cstdint>

namespace sdl {

constexpr int WINDOW_ICON_SIZE = 64;
extern const std::uint32_t WINDOW_ICON_PIXELS[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];

// Gives the window the icon.
void setWindowIcon(SDL_Window* window);

} // namespace sdl
