/*
 * One remembered size links the calls: setWindowedSize or the step into full screen fills it, and
 * leaving applies it.
 */
#include "backends/sdl/full_screen.h"

#include <string_view>

namespace sdl {
namespace {

struct WindowedSize {
    int width = 640;
    int height = 480;
};

WindowedSize windowed;

bool inFullScreen(SDL_Window* window) {
    // The mask includes the bit of SDL_WINDOW_FULLSCREEN, so either kind counts.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace

bool fullScreenAtStart(const char* setting) {
    return setting != nullptr && std::string_view(setting) == "1";
}

void setWindowedSize(int width, int height) {
    windowed = {width, height};
}

void switchFullScreen(SDL_Window* window) {
    if (window == nullptr) {
        return;
    }
    if (!inFullScreen(window)) {
        // Read before the switch, as SDL may report the full-screen size afterwards.
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, windowed.width, windowed.height);
}

} // namespace sdl
