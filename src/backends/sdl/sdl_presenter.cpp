#include "backends/sdl/sdl_presenter.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "backends/sdl/frame_composition.h"
#include "backends/sdl/window_scale.h"
#include "backends/sdl/x11_event_wait.h"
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

// A rectangle of screen pixels, inclusive; empty when x1 > x2.
struct ScreenArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;
    bool empty() const { return x1 > x2; }
};

struct PresenterState {
    SDL_Window* window = nullptr;
    int scale = 1;
    std::vector<ShownPixel> frame;
    // What the window shows now, to send only the part that changed.
    std::vector<ShownPixel> shownFrame;
    SDL_Surface* shownSurface = nullptr;
    ShownState shown;
    bool repaintRequested = true;
    Uint64 lastPresentTicks = 0;
};

PresenterState presenter;

constexpr ScreenArea WHOLE_SCREEN{0, 0, machine::SCREEN_WIDTH - 1, machine::SCREEN_HEIGHT - 1};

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

const ShownPixel* frameRow(const std::vector<ShownPixel>& frame, int y) {
    return frame.data() + static_cast<std::size_t>(y) * machine::SCREEN_WIDTH;
}

// The smallest area that holds every pixel in which the frames differ.
ScreenArea changedArea(const std::vector<ShownPixel>& now, const std::vector<ShownPixel>& before) {
    ScreenArea area{machine::SCREEN_WIDTH, 0, -1, -1};
    for (int y = 0; y < machine::SCREEN_HEIGHT; ++y) {
        const ShownPixel* a = frameRow(now, y);
        const ShownPixel* b = frameRow(before, y);
        if (std::equal(a, a + machine::SCREEN_WIDTH, b)) {
            continue;
        }
        int first = 0;
        while (a[first] == b[first]) {
            ++first;
        }
        int last = machine::SCREEN_WIDTH - 1;
        while (a[last] == b[last]) {
            --last;
        }
        if (area.y2 < 0) {
            area.y1 = y;
        }
        area.y2 = y;
        area.x1 = std::min(area.x1, first);
        area.x2 = std::max(area.x2, last);
    }
    return area;
}

bool plainRgbSurface(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000u &&
           format.Gmask == 0x0000FF00u && format.Bmask == 0x000000FFu;
}

// Copies an area of the frame into a 32-bit RGB surface, each pixel a square
// of scale x scale, the picture's top left at (offsetX, offsetY).
void copyScaled(SDL_Surface& surface, const ScreenArea& area, int offsetX, int offsetY) {
    const int scale = presenter.scale;
    const int width = (area.x2 - area.x1 + 1) * scale;
    for (int y = area.y1; y <= area.y2; ++y) {
        const ShownPixel* source = frameRow(presenter.frame, y) + area.x1;
        auto* first = reinterpret_cast<std::uint32_t*>(
                          static_cast<std::uint8_t*>(surface.pixels) +
                          static_cast<std::size_t>(offsetY + y * scale) * surface.pitch) +
                      offsetX + area.x1 * scale;
        for (int x = 0; x < width; ++x) {
            first[x] = source[x / scale];
        }
        for (int copy = 1; copy < scale; ++copy) {
            std::copy(
                first, first + width,
                reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(first) +
                                                 static_cast<std::size_t>(copy) * surface.pitch));
        }
    }
}

// The same through SDL for a surface of another pixel format.
void blitScaled(SDL_Surface& surface, const ScreenArea& area, const SDL_Rect& target) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        presenter.frame.data(), machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT, 32,
        machine::SCREEN_WIDTH * static_cast<int>(sizeof(ShownPixel)), SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr) {
        return;
    }
    SDL_Rect from{area.x1, area.y1, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1};
    SDL_Rect to = target;
    SDL_BlitScaled(source, &from, &surface, &to);
    SDL_FreeSurface(source);
}

// Sends an area of the frame to the window surface; the whole window when full.
void sendArea(SDL_Surface& surface, const ScreenArea& area, bool full) {
    const PictureGeometry geometry = pictureGeometry();
    const int scale = geometry.scale;
    SDL_Rect target{geometry.offsetX + area.x1 * scale, geometry.offsetY + area.y1 * scale,
                    (area.x2 - area.x1 + 1) * scale, (area.y2 - area.y1 + 1) * scale};
    SDL_Rect clipped{};
    const SDL_Rect window{0, 0, surface.w, surface.h};
    if (full) {
        SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
    }
    const bool inside = SDL_IntersectRect(&target, &window, &clipped) == SDL_TRUE &&
                        SDL_RectEquals(&target, &clipped) == SDL_TRUE;
    if (inside && plainRgbSurface(surface) && SDL_LockSurface(&surface) == 0) {
        copyScaled(surface, area, geometry.offsetX, geometry.offsetY);
        SDL_UnlockSurface(&surface);
    } else {
        blitScaled(surface, area, target);
    }
    const SDL_Rect update = full ? window : clipped;
    SDL_UpdateWindowSurfaceRects(presenter.window, &update, 1);
}

// With SIPPKART_REPORT_FIRST_FRAME set, the wall-clock time (milliseconds
// since the epoch) of the first picture shown unblanked goes to standard
// error, for the start-up benchmark.
void reportFirstFrame() {
    static bool reported = false;
    if (reported || machine::video().blanked ||
        std::getenv("SIPPKART_REPORT_FIRST_FRAME") == nullptr) {
        return;
    }
    reported = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first frame at %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

void present() {
    presenter.shown = currentState();
    presenter.lastPresentTicks = SDL_GetTicks64();
    composeFrame(presenter.frame);
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (surface == nullptr) {
        return;
    }
    const bool full = presenter.repaintRequested || surface != presenter.shownSurface ||
                      presenter.shownFrame.size() != presenter.frame.size();
    presenter.repaintRequested = false;
    const ScreenArea area =
        full ? WHOLE_SCREEN : changedArea(presenter.frame, presenter.shownFrame);
    if (!area.empty()) {
        sendArea(*surface, area, full);
    }
    presenter.shownSurface = surface;
    presenter.shownFrame.swap(presenter.frame);
    reportFirstFrame();
}

} // namespace

bool openWindow() {
    if (presenter.window != nullptr) {
        return true;
    }
    presenter.scale = chosenScale();
    // The window surface in the display's own memory: the picture changes in
    // small parts (the pointer, a text), sent without a 3D pipeline, which is
    // cheaper than a full frame through OpenGL, above all where OpenGL is
    // drawn by the processor. SDL_FRAMEBUFFER_ACCELERATION still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.window = SDL_CreateWindow("SippKart", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        machine::SCREEN_WIDTH * presenter.scale,
                                        machine::SCREEN_HEIGHT * presenter.scale, SDL_WINDOW_SHOWN);
    if (presenter.window == nullptr || SDL_GetWindowSurface(presenter.window) == nullptr) {
        closeWindow();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    bindX11Wait(presenter.window);
    present();
    return true;
}

void closeWindow() {
    unbindX11Wait();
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
