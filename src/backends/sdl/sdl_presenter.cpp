#include "backends/sdl/sdl_presenter.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "backends/sdl/frame_composition.h"
#include "backends/sdl/window_scale.h"
#include "machine/mouse_driver.h"
#include "machine/video_memory.h"

namespace sdl {
namespace {

// What a shown frame showed, to see whether the picture has changed since.
struct ShownState {
    std::uint64_t generation = 0;
    int pointerX = 0;
    int pointerY = 0;
    bool pointerVisible = false;
    bool operator==(const ShownState&) const = default;
};

struct PresenterState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int scale = 1;
    std::vector<ShownPixel> frame;
    ShownState shown;
    bool repaintRequested = true;
    Uint64 lastPresentTicks = 0;
};

PresenterState presenter;

ShownState currentState() {
    const machine::MouseDriverState& mouse = machine::mouseDriver();
    return {machine::video().generation, mouse.x, mouse.y, machine::mousePointerVisible()};
}

bool pictureChanged() {
    return presenter.repaintRequested || !(currentState() == presenter.shown);
}

int chosenScale() {
    SDL_Rect usable{0, 0, machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT};
    }
    return windowScale(std::getenv("SIPPKART_SCALE"), usable.w, usable.h);
}

bool createWindow() {
    presenter.scale = chosenScale();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    presenter.window = SDL_CreateWindow("SippKart", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        machine::SCREEN_WIDTH * presenter.scale,
                                        machine::SCREEN_HEIGHT * presenter.scale, SDL_WINDOW_SHOWN);
    if (presenter.window == nullptr) {
        return false;
    }
    presenter.renderer = SDL_CreateRenderer(presenter.window, -1, 0);
    if (presenter.renderer == nullptr) {
        presenter.renderer = SDL_CreateRenderer(presenter.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (presenter.renderer == nullptr) {
        return false;
    }
    presenter.texture =
        SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT);
    return presenter.texture != nullptr;
}

void present() {
    composeFrame(presenter.frame);
    SDL_UpdateTexture(presenter.texture, nullptr, presenter.frame.data(),
                      machine::SCREEN_WIDTH * static_cast<int>(sizeof(ShownPixel)));
    const PictureGeometry geometry = pictureGeometry();
    const SDL_Rect target{geometry.offsetX, geometry.offsetY,
                          machine::SCREEN_WIDTH * geometry.scale,
                          machine::SCREEN_HEIGHT * geometry.scale};
    SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
    SDL_RenderClear(presenter.renderer);
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, &target);
    SDL_RenderPresent(presenter.renderer);
    presenter.shown = currentState();
    presenter.repaintRequested = false;
    presenter.lastPresentTicks = SDL_GetTicks64();
}

} // namespace

bool openWindow() {
    if (presenter.window != nullptr) {
        return true;
    }
    if (!createWindow()) {
        closeWindow();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    present();
    return true;
}

void closeWindow() {
    if (presenter.texture != nullptr) {
        SDL_DestroyTexture(presenter.texture);
    }
    if (presenter.renderer != nullptr) {
        SDL_DestroyRenderer(presenter.renderer);
    }
    if (presenter.window != nullptr) {
        SDL_DestroyWindow(presenter.window);
    }
    presenter = PresenterState{};
}

PictureGeometry pictureGeometry() {
    if (presenter.window == nullptr) {
        return {};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(presenter.window, &width, &height);
    return {(width - machine::SCREEN_WIDTH * presenter.scale) / 2,
            (height - machine::SCREEN_HEIGHT * presenter.scale) / 2, presenter.scale};
}

void requestRepaint() {
    presenter.repaintRequested = true;
}

void presentIfDue() {
    if (presenter.window == nullptr || !pictureChanged()) {
        return;
    }
    if (SDL_GetTicks64() - presenter.lastPresentTicks < FRAME_MILLISECONDS) {
        return;
    }
    present();
}

Uint64 millisecondsUntilPresentDue(Uint64 now) {
    if (presenter.window == nullptr || !pictureChanged()) {
        return std::numeric_limits<Uint64>::max();
    }
    const Uint64 due = presenter.lastPresentTicks + FRAME_MILLISECONDS;
    return due > now ? due - now : 0;
}

} // namespace sdl
