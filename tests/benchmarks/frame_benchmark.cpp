// The picture's cost per frame in the SDL window, without the window: the
// frame composed through the palette, then drawn into a window's pixels as a
// whole (a repaint) or as the small area a pointer move changes, at the
// window sizes that matter: 640 x 480, 1280 x 960 (factor 2), 1500 x 1000
// (factor 2 with borders), 2560 x 1440 (factor 3) and 800 x 400 (reduced).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "backends/headless/headless_host.h"
#include "backends/sdl/frame_composition.h"
#include "backends/sdl/frame_scaling.h"
#include "machine/video_memory.h"

namespace {

struct Window {
    std::vector<std::uint32_t> pixels;
    sdl::WindowPixels view;
    sdl::PicturePlacement placement;
};

Window windowOf(int width, int height) {
    Window window;
    window.pixels.resize(static_cast<std::size_t>(width) * height);
    window.view = {window.pixels.data(), width, width, height};
    window.placement = sdl::placePicture(width, height);
    return window;
}

std::vector<sdl::ShownPixel> composedFrame() {
    headless::installHeadless();
    std::vector<std::uint8_t>& pixels = machine::video().pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i / 7) % 16);
    }
    std::vector<sdl::ShownPixel> frame;
    sdl::composeFrame(frame);
    return frame;
}

void composeFrame(benchmark::State& state) {
    composedFrame();
    std::vector<sdl::ShownPixel> frame;
    for (auto _ : state) {
        sdl::composeFrame(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(composeFrame);

void drawWholeWindow(benchmark::State& state) {
    const std::vector<sdl::ShownPixel> frame = composedFrame();
    Window window = windowOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        sdl::drawWholeWindow(frame, window.placement, window.view);
        benchmark::DoNotOptimize(window.pixels.data());
    }
}
BENCHMARK(drawWholeWindow)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1500, 1000})
    ->Args({2560, 1440})
    ->Args({800, 400});

// The area of a pointer move: the arrow at the old and the new place.
void drawPointerMoveArea(benchmark::State& state) {
    const std::vector<sdl::ShownPixel> frame = composedFrame();
    Window window = windowOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const sdl::ScreenArea area{300, 200, 318, 226};
    for (auto _ : state) {
        benchmark::DoNotOptimize(sdl::drawPictureArea(frame, area, window.placement, window.view));
    }
}
BENCHMARK(drawPointerMoveArea)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1500, 1000})
    ->Args({2560, 1440})
    ->Args({800, 400});

} // namespace

BENCHMARK_MAIN();
