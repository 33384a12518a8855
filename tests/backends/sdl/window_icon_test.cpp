#include "backends/sdl/window_icon.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backends/sdl/frame_composition.h"
#include "machine/video_memory.h"
#include "support/program_fixture.h"

namespace {

// The window's icon (and the desktop entry's, made by the same tool) is the
// LIST icon as the main screen shows it in the icon bar: each icon pixel a
// 2 x 2 square of the 64 x 64 icon inside a margin of 2, the icon bar's grey
// transparent.
class WindowIconTest : public ProgramTest {};

TEST_F(WindowIconTest, IsTheListIconAsTheMainScreenShowsIt) {
    std::filesystem::copy_file(SIPPKART_ICON_FILE_PATH, hostPath("SIPPKART.ICN"));
    shell::startMainProgram();
    constexpr int LIST_X = 590; // the icon's frame; its pixels start one further
    constexpr int LIST_Y = 310;
    int transparent = 0;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 30; ++column) {
            const std::uint8_t colour =
                machine::video()
                    .pixels[static_cast<std::size_t>(LIST_Y + 1 + row) * 640 + LIST_X + 1 + column];
            const std::uint32_t icon =
                sdl::WINDOW_ICON_PIXELS[(2 + 2 * row) * sdl::WINDOW_ICON_SIZE + 2 + 2 * column];
            if (colour == 8) {
                EXPECT_EQ(icon >> 24, 0u) << "column " << column << ", row " << row;
                ++transparent;
            } else {
                EXPECT_EQ(icon, sdl::shownPixelOf(colour))
                    << "column " << column << ", row " << row << ", colour " << int(colour);
            }
        }
    }
    EXPECT_GT(transparent, 100) << "the grey around the sheet";
}

} // namespace
