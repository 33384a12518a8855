/*
 * Checks how a PC colour number becomes a colour the terminal understands, first by choosing a
 * depth from the terminal's colour count and its direct-colour flag, then by converting single
 * colours at a given depth.
 */
#include "backends/terminal/terminal_colours.h"

#include <gtest/gtest.h>
#include <vector>

#include "machine/video_memory.h"
#include "support/headless_fixture.h"

namespace {

using terminal::ColourDepth;

class TerminalColoursTest : public HeadlessTest {};

TEST_F(TerminalColoursTest, DepthFollowsTheTerminalsDescription) {
    // The flag outweighs the count: 256 colours with it set still mean direct.
    EXPECT_EQ(terminal::colourDepthOf(0, false), ColourDepth::none);
    EXPECT_EQ(terminal::colourDepthOf(8, false), ColourDepth::eight);
    EXPECT_EQ(terminal::colourDepthOf(16, false), ColourDepth::sixteen);
    EXPECT_EQ(terminal::colourDepthOf(256, false), ColourDepth::indexed);
    EXPECT_EQ(terminal::colourDepthOf(256, true), ColourDepth::direct);
    EXPECT_EQ(terminal::colourDepthOf(1 << 24, false), ColourDepth::direct);
}

TEST_F(TerminalColoursTest, ARedefinedColourShowsRedefinedWhereTheTerminalCan) {
    struct Case {
        int colour;
        ColourDepth depth;
        int shown;
    };
    // Direct and indexed output follow the register: 34 of 63 becomes 137 (0x89) of 255, and index
    // 18 is the near blue 135. With sixteen colours, 4 stays red, which terminals number 1.
    machine::video().colourRegisters[4] = {0, 0, 34}; // a dark blue
    const std::vector<Case> cases = {
        {4, ColourDepth::direct, 0x000089}, {4, ColourDepth::indexed, 18},
        {1, ColourDepth::indexed, 19},      {7, ColourDepth::indexed, 248},
        {4, ColourDepth::sixteen, 1},       {14, ColourDepth::sixteen, 11},
        {14, ColourDepth::eight, 3},        {1, ColourDepth::eight, 4},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(terminal::terminalColourOf(test.colour, test.depth), test.shown)
            << test.colour << " at depth " << static_cast<int>(test.depth);
    }
}

} // namespace
