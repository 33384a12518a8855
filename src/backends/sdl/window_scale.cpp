/*
 * Chooses the window's starting factor: a valid setting wins whatever the desktop's size, and
 * otherwise the usable area decides.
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
    // The whole text must be the number: "2x" leaves rest short of end and counts as no setting.
    if (error != std::errc{} || rest != end || value < 1 || value > LARGEST_SCALE) {
        return 0;
    }
    return value;
}

} // namespace

int windowScale(const char* setting, int usableWidth, int usableHeight) {
    const int fixed = scaleSetting(setting);
    if (fixed > 0) {
        return fixed;
    }
    // 1920 x 1080 gives min(3, 2) = 2; a desktop smaller than the picture gives 0, which the clamp
    // raises to 1.
    const int fitting =
        std::min(usableWidth / machine::SCREEN_WIDTH, usableHeight / machine::SCREEN_HEIGHT);
    return std::clamp(fitting, 1, LARGEST_SCALE);
}

} // namespace sdl
