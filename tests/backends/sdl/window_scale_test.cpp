#include "backends/sdl/window_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowScaleTest, SettingFixesTheScaleElseTheLargestFittingOne) {
    struct Case {
        const char* setting;
        int usableWidth;
        int usableHeight;
        int expected;
        bool fixed;
    };
    const Case cases[] = {
        {"1", 3840, 2160, 1, true},
        {"3", 1024, 768, 3, true}, // even when larger than the desktop
        {"16", 640, 480, 16, true},
        {nullptr, 1024, 768, 1, false},
        {nullptr, 1920, 1050, 2, false},
        {nullptr, 3840, 2100, 4, false},
        {nullptr, 2560, 959, 1, false}, // the height decides
        {nullptr, 600, 400, 1, false},  // never below 1
        {"0", 1920, 1050, 2, false},
        {"17", 1920, 1050, 2, false},
        {"2x", 3840, 2100, 4, false},
        {"", 1920, 1050, 2, false},
        {"-2", 1920, 1050, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::windowScale(c.setting, {0, 0, c.usableWidth, c.usableHeight}, {}),
                  c.expected)
            << (c.setting ? c.setting : "(unset)") << " " << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(sdl::scaleFixed(c.setting), c.fixed) << (c.setting ? c.setting : "(unset)");
    }
}

TEST(WindowScaleTest, TheBordersCountAgainstTheUsableArea) {
    struct Case {
        sdl::DesktopArea usable;
        sdl::WindowBorders borders;
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {23, 5, 5, 5}, 1},    // a frame 10 wider than 1280 leaves factor 1
        {{0, 0, 1290, 1024}, {23, 5, 5, 5}, 2},    // just wide enough for it
        {{0, 0, 1300, 987}, {23, 5, 5, 5}, 1},     // one short of 960 + 28
        {{0, 0, 1300, 988}, {23, 5, 5, 5}, 2},     // exactly 960 + 28
        {{0, 40, 1920, 1040}, {30, 0, 0, 0}, 2},   // a panel above, a title bar alone
        {{0, 0, 2568, 1950}, {0, 4, 0, 4}, 4},     // side borders alone
        {{0, 0, 2567, 1950}, {0, 4, 0, 4}, 3},     //
        {{0, 0, 700, 500}, {30, 10, 10, 10}, 1},   // too small even at 1: still 1
        {{0, 0, 1280, 1024}, {0, 0, 0, 0}, 2},     // no borders known: the area alone
        {{0, 0, 20000, 20000}, {23, 5, 5, 5}, 16}, // never above the largest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::windowScale(nullptr, c.usable, c.borders), c.expected)
            << c.usable.width << "x" << c.usable.height << " borders " << c.borders.top << " "
            << c.borders.left << " " << c.borders.bottom << " " << c.borders.right;
    }
    EXPECT_EQ(sdl::windowScale("2", {0, 0, 1280, 1024}, {23, 5, 5, 5}), 2)
        << "the setting fixes the scale whatever the borders";
}

TEST(WindowScaleTest, TheWindowWithItsBordersLiesCentredInTheUsableArea) {
    struct Case {
        sdl::DesktopArea usable;
        sdl::WindowBorders borders;
        int width;
        int height;
        sdl::WindowPosition expected;
    };
    const Case cases[] = {
        // 1280 x 1024 with jwm's borders: the frame is 650 x 508.
        {{0, 0, 1280, 1024}, {23, 5, 5, 5}, 640, 480, {315, 258}},
        // A panel at the bottom: centred above it.
        {{0, 0, 1300, 980}, {23, 5, 5, 5}, 640, 480, {325, 236}},
        // A panel at the top and one at the left: from the area's corner.
        {{60, 40, 1860, 1040}, {30, 0, 0, 0}, 1280, 960, {350, 65}},
        // No borders: the window itself centred.
        {{0, 0, 1024, 768}, {}, 640, 480, {192, 144}},
        // Exactly as large as the area: at its corner.
        {{0, 0, 1290, 988}, {23, 5, 5, 5}, 1280, 960, {0, 0}},
        // Larger than the area: at its corner too.
        {{0, 30, 600, 400}, {23, 5, 5, 5}, 640, 480, {0, 30}},
    };
    for (const Case& c : cases) {
        const sdl::WindowPosition frame =
            sdl::centredFramePosition(c.usable, c.borders, c.width, c.height);
        EXPECT_EQ(frame.x, c.expected.x)
            << c.width << "x" << c.height << " in " << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(frame.y, c.expected.y)
            << c.width << "x" << c.height << " in " << c.usable.width << "x" << c.usable.height;
    }
}

} // namespace
