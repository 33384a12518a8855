#include "backends/sdl/pointer_confinement.h"

#include <SDL.h>

#include "backends/sdl/sdl_presenter.h"
#include "machine/mouse_driver.h"
#include "machine/video_memory.h"

namespace sdl {
namespace {

// The first window pixel of a screen coordinate along one axis.
int windowStart(int coordinate, int pictureStart, int pictureLength, int surfaceLength) {
    return pictureStart + coordinate * pictureLength / surfaceLength;
}

bool inside(const WindowRectangle& area, int x, int y) {
    return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
}

} // namespace

WindowRectangle windowRectangleOfRange(const PicturePlacement& placement, int minX, int minY,
                                       int maxX, int maxY) {
    const int left = windowStart(minX, placement.x, placement.width, machine::SCREEN_WIDTH);
    const int top = windowStart(minY, placement.y, placement.height, machine::SCREEN_HEIGHT);
    const int right = windowStart(maxX + 1, placement.x, placement.width, machine::SCREEN_WIDTH);
    const int bottom = windowStart(maxY + 1, placement.y, placement.height, machine::SCREEN_HEIGHT);
    // A reduced picture may show a pixel in no window pixel of its own.
    return {left, top, right > left ? right - left : 1, bottom > top ? bottom - top : 1};
}

bool rangeHoldsDesktopPointer(int minX, int minY, int maxX, int maxY) {
    return minX > 1 || minY > 1 || maxX < machine::SCREEN_WIDTH - 2 ||
           maxY < machine::SCREEN_HEIGHT - 2;
}

void holdDesktopPointerInRange() {
    SDL_Window* const window = pictureWindow();
    if (window == nullptr) {
        return;
    }
    const machine::MouseDriverState& mouse = machine::mouseDriver();
    if (!rangeHoldsDesktopPointer(mouse.minX, mouse.minY, mouse.maxX, mouse.maxY)) {
        SDL_SetWindowMouseRect(window, nullptr);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const PicturePlacement placement = placePicture(width, height);
    const WindowRectangle area =
        windowRectangleOfRange(placement, mouse.minX, mouse.minY, mouse.maxX, mouse.maxY);
    // Where the desktop's pointer is now, not where SDL last heard of it: an
    // earlier warp may not have come back as an event yet.
    int desktopX = 0;
    int desktopY = 0;
    SDL_GetGlobalMouseState(&desktopX, &desktopY);
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window, &windowX, &windowY);
    desktopX -= windowX;
    desktopY -= windowY;
    if (SDL_GetMouseFocus() == window && !inside(area, desktopX, desktopY)) {
        // SDL does not warp while a confinement stands, so it is lifted first.
        SDL_SetWindowMouseRect(window, nullptr);
        // The middle of the window pixels that show the program's pointer.
        const WindowRectangle pointer =
            windowRectangleOfRange(placement, mouse.x, mouse.y, mouse.x, mouse.y);
        SDL_WarpMouseInWindow(window, pointer.x + pointer.width / 2,
                              pointer.y + pointer.height / 2);
    }
    const SDL_Rect rectangle{area.x, area.y, area.width, area.height};
    SDL_SetWindowMouseRect(window, &rectangle);
}

} // namespace sdl
