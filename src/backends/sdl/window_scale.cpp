/*
 * Works out how large the window starts and where its frame goes, by arithmetic on sizes the
 * caller passes in. scaleFixed and windowScale both read the setting through scaleSetting, so they
 * agree on which settings count.
 */
#include "backends/sdl/window_scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "machine/video_memory.h"

namespace sdl {
namespace {

// The setting as a scale, or 0 when it is none.
int scaleSetting(const char* setting) {
    if (setting == nullptr) {
        return 0;
    }
    const char* end = setting + std::strlen(setting);
    int value = 0;
    const auto [rest, error] = std::from_chars(setting, end, value);
    // The whole text has to be the number: "3x" leaves a rest, " 3" and "+3" do not parse, and 17
    // is out of range.
    if (error != std::errc{} || rest != end || value < 1 || value > LARGEST_SCALE) {
        return 0;
    }
    return value;
}

} // namespace

bool scaleFixed(const char* setting) {
    return scaleSetting(setting) > 0;
}

int windowScale(const char* setting, const DesktopArea& usable, const WindowBorders& borders) {
    const int fixed = scaleSetting(setting);
    if (fixed > 0) {
        return fixed;
    }
    const int width = usable.width - borders.left - borders.right;
    const int height = usable.height - borders.top - borders.bottom;
    // Whole division drops the rest: 1900 x 1000 gives min(2, 2) = 2. A room of 600 x 400 gives 0,
    // which the clamp lifts to 1.
    const int fitting = std::min(width / machine::SCREEN_WIDTH, height / machine::SCREEN_HEIGHT);
    return std::clamp(fitting, 1, LARGEST_SCALE);
}

WindowPosition centredFramePosition(const DesktopArea& usable, const WindowBorders& borders,
                                    int width, int height) {
    const int outerWidth = borders.left + width + borders.right;
    const int outerHeight = borders.top + height + borders.bottom;
    return {usable.x + std::max(0, (usable.width - outerWidth) / 2),
            usable.y + std::max(0, (usable.height - outerHeight) / 2)};
}

} // namespace sdl
