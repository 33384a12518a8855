/*
 * Checks the choice of the window's whole-number scale from an optional setting and the usable
 * desktop size.
 */
#include "backends/sdl/window_scale.h"

#include <gtest/gtest.h>

namespace {

// The picture is 640 x 480: 1920 x 1050 holds it twice (1280 x 960), and a height of 959 misses
// the second step by one. Unusable settings such as 0, 17 or 2x count as unset.
TEST(WindowScaleTest, SettingFixesTheScaleElseTheLargestFittingOne) {
    struct Case {
        const char* setting;
        int usableWidth;
        int usableHeight;
        int expected;
    };
    const Case cases[] = {
        {"1", 3840, 2160, 1},    {"3", 1024, 768, 3}, // fixed, even when larger than the desktop
        {nullptr, 1024, 768, 1}, {nullptr, 1920, 1050, 2}, {nullptr, 3840, 2100, 4},
        {nullptr, 2560, 959, 1}, // the height decides
        {nullptr, 600, 400, 1},  // never below 1
        {"0", 1920, 1050, 2},    {"17", 1920, 1050, 2},    {"2x", 3840, 2100, 4},
        {"", 1920, 1050, 2},     {"-2", 1920, 1050, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::windowScale(c.setting, c.usableWidth, c.usableHeight), c.expected)
            << (c.setting ? c.setting : "(unset)") << " " << c.usableWidth << "x" << c.usableHeight;
    }
}

} // namespace
