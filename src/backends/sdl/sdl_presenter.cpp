#include "backends/sdl/sdl_presenter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "backends/sdl/frame_composition.h"
#include "backends/sdl/frame_scaling.h"
#include "backends/sdl/full_screen.h"
#include "backends/sdl/window_icon.h"
#include "backends/sdl/window_scale.h"
#include "backends/sdl/window_title.h"
#include "backends/sdl/x11_event_wait.h"
#include "backends/sdl/x11_frame_extents.h"
#include "backends/sdl/x11_window_title.h"
#include "machine/document_name.h"
#include "machine/mouse_driver.h"
#include "machine/ready_report.h"
#include "machine/video_memory.h"

namespace sdl {
namespace {

// The smallest window the user can make: a quarter of the picture's size.
constexpr int SMALLEST_WINDOW_WIDTH = machine::SCREEN_WIDTH / 4;
constexpr int SMALLEST_WINDOW_HEIGHT = machine::SCREEN_HEIGHT / 4;
// The longest wait for the window manager to tell its borders. It answers at
// once when it answers at all; the limit only bounds a window manager that
// announces the request but ignores it.
constexpr int BORDERS_WAIT_MILLISECONDS = 1000;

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
    std::vector<ShownPixel> frame;
    // What the window shows now, to send only the part that changed.
    std::vector<ShownPixel> shownFrame;
    SDL_Surface* shownSurface = nullptr;
    PicturePlacement shownPlacement;
    ShownState shown;
    bool repaintRequested = true;
    Uint64 lastPresentTicks = 0;
    // The window's pixels, for a window surface that is not plain 32-bit RGB.
    std::vector<std::uint32_t> convertedPixels;
};

PresenterState presenter;

ShownState currentState() {
    const machine::MouseDriverState& mouse = machine::mouseDriver();
    return {machine::video().generation, mouse.x, mouse.y, machine::mousePointerVisible()};
}

bool pictureChanged() {
    return presenter.repaintRequested || !(currentState() == presenter.shown);
}

// The desktop's usable area (without panels and docks); 640 x 480 when SDL
// cannot tell it.
DesktopArea usableArea() {
    SDL_Rect usable{0, 0, machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {0, 0, machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT};
    }
    return {usable.x, usable.y, usable.w, usable.h};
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

// Draws the whole window (full) or the changed area into 32-bit RGB pixels;
// returns the window area that changed.
WindowArea drawInto(const WindowPixels& pixels, const ScreenArea& area, bool full) {
    if (full) {
        drawWholeWindow(presenter.frame, presenter.shownPlacement, pixels);
        return {0, 0, pixels.width, pixels.height};
    }
    return drawPictureArea(presenter.frame, area, presenter.shownPlacement, pixels);
}

// The same for a surface of another pixel format: drawn into plain pixels
// kept for the purpose, then converted by SDL.
WindowArea drawConverted(SDL_Surface& surface, const ScreenArea& area, bool full) {
    presenter.convertedPixels.resize(static_cast<std::size_t>(surface.w) * surface.h);
    const WindowPixels pixels{presenter.convertedPixels.data(), surface.w, surface.w, surface.h};
    const WindowArea changed = drawInto(pixels, area, full);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.pixels, surface.w, surface.h, 32, surface.w * static_cast<int>(sizeof(ShownPixel)),
        SDL_PIXELFORMAT_ARGB8888);
    if (source != nullptr) {
        SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
        SDL_Rect target = rect;
        SDL_BlitSurface(source, &rect, &surface, &target);
        SDL_FreeSurface(source);
    }
    return changed;
}

// Sends the whole window or the changed area of the frame to the window surface.
void send(SDL_Surface& surface, const ScreenArea& area, bool full) {
    WindowArea changed;
    if (plainRgbSurface(surface) && SDL_LockSurface(&surface) == 0) {
        const WindowPixels pixels{static_cast<std::uint32_t*>(surface.pixels), surface.pitch / 4,
                                  surface.w, surface.h};
        changed = drawInto(pixels, area, full);
        SDL_UnlockSurface(&surface);
    } else {
        changed = drawConverted(surface, area, full);
    }
    if (changed.width > 0 && changed.height > 0) {
        const SDL_Rect update{changed.x, changed.y, changed.width, changed.height};
        SDL_UpdateWindowSurfaceRects(presenter.window, &update, 1);
    }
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

bool samePlacement(const PicturePlacement& a, const PicturePlacement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void present() {
    presenter.shown = currentState();
    presenter.lastPresentTicks = SDL_GetTicks64();
    composeFrame(presenter.frame);
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (surface == nullptr) {
        return;
    }
    const PicturePlacement placement = placePicture(surface->w, surface->h);
    const bool full = presenter.repaintRequested || surface != presenter.shownSurface ||
                      presenter.shownFrame.size() != presenter.frame.size() ||
                      !samePlacement(placement, presenter.shownPlacement);
    presenter.repaintRequested = false;
    presenter.shownPlacement = placement;
    const ScreenArea area =
        full ? WHOLE_SCREEN : changedArea(presenter.frame, presenter.shownFrame);
    if (!area.empty()) {
        send(*surface, area, full);
    }
    presenter.shownSurface = surface;
    presenter.shownFrame.swap(presenter.frame);
    machine::noteFrameShown();
    reportFirstFrame();
}

// Gives the hidden window the largest scale at which it fits the usable area
// with the borders that the window manager tells for it, centred there. Where
// it tells none, the window keeps the size and place it was made with.
void fitToDesktop(SDL_Window* window, const DesktopArea& usable, int& width, int& height) {
    if (!requestX11FrameExtents(window, BORDERS_WAIT_MILLISECONDS)) {
        return;
    }
    SDL_PumpEvents(); // SDL takes in the window manager's answer
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0) {
        return;
    }
    const int scale = windowScale(nullptr, usable, borders);
    width = machine::SCREEN_WIDTH * scale;
    height = machine::SCREEN_HEIGHT * scale;
    SDL_SetWindowSize(window, width, height);
    // SDL leaves the window's gravity at X's default, north-west: the window
    // manager puts the frame's corner where the window is asked to lie.
    const WindowPosition frame = centredFramePosition(usable, borders, width, height);
    SDL_SetWindowPosition(window, frame.x, frame.y);
}

// Makes the window hidden at the scale that the setting or the usable area
// alone gives; then, unless the setting fixes the scale, fits it to the
// desktop with the borders that the window manager tells; then shows it.
SDL_Window* createWindow() {
    const char* setting = std::getenv("SIPPKART_SCALE");
    const DesktopArea usable = usableArea();
    const int scale = windowScale(setting, usable, {});
    int width = machine::SCREEN_WIDTH * scale;
    int height = machine::SCREEN_HEIGHT * scale;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullScreenAtStart(std::getenv("SIPPKART_FULLSCREEN"))) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const std::string title = windowTitle(machine::documentName());
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, SMALLEST_WINDOW_WIDTH, SMALLEST_WINDOW_HEIGHT);
    setWindowIcon(window);
    setX11WindowTitle(window, title);
    if (!scaleFixed(setting)) {
        fitToDesktop(window, usable, width, height);
    }
    setWindowedSize(width, height);
    SDL_ShowWindow(window);
    return window;
}

} // namespace

bool openWindow() {
    if (presenter.window != nullptr) {
        return true;
    }
    // The window surface in the display's own memory: the picture changes in
    // small parts (the pointer, a text), sent without a 3D pipeline, which is
    // cheaper than a full frame through OpenGL, above all where OpenGL is
    // drawn by the processor. SDL_FRAMEBUFFER_ACCELERATION still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter.window = createWindow();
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

SDL_Window* pictureWindow() {
    return presenter.window;
}

SurfacePoint surfacePointOfWindow(int windowX, int windowY) {
    if (presenter.window == nullptr) {
        return {windowX, windowY};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(presenter.window, &width, &height);
    return surfacePointOf(placePicture(width, height), windowX, windowY);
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

void switchWindowFullScreen() {
    switchFullScreen(presenter.window);
    requestRepaint();
}

void showDocumentNameInTitle(std::string_view codePage437Name) {
    if (presenter.window == nullptr) {
        return;
    }
    const std::string title = windowTitle(codePage437Name);
    SDL_SetWindowTitle(presenter.window, title.c_str());
    setX11WindowTitle(presenter.window, title);
}

} // namespace sdl
