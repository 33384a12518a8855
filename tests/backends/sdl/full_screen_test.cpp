/*
 * Checks that full screen starts on the exact text 1 alone: an unset setting, passed as a null
 * pointer, an empty text and even 11 leave it off.
 */
#include "backends/sdl/full_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(FullScreenTest, OnlyTheSettingOneStartsInFullScreen) {
    struct Case {
        const char* setting;
        bool fullScreen;
    };
    const Case cases[] = {{"1", true},  {nullptr, false}, {"", false},
                          {"0", false}, {"yes", false},   {"11", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::fullScreenAtStart(c.setting), c.fullScreen)
            << (c.setting != nullptr ? c.setting : "(unset)");
    }
}

} // namespace
