/*
 * Checks that the 16 palette colours reach the right ones of the 256 colour registers, and that
 * changed colours can be restored. A palette index is first mapped to a register number, and the
 * colour is then written to that register. Both tests read the result from the video memory model
 * and through shownColour.
 */
#include "common/palette.h"

#include <gtest/gtest.h>

#include "machine/video_memory.h"
#include "support/headless_fixture.h"

namespace {

class PaletteTest : public HeadlessTest {};

TEST_F(PaletteTest, PaletteColoursMapOntoTheirColourRegisters) {
    const int registers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int index = 0; index < 16; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(common::colourRegisterOf(index), registers[index]);
        const auto before = machine::video().colourRegisters;
        common::setPaletteColour(index, 11, 22, 33);
        const auto after = machine::video().colourRegisters;
        // All registers are compared, so a write that also hits a neighbour is noticed; ASSERT
        // stops at the first wrong one.
        for (int reg = 0; reg < 256; ++reg) {
            const machine::ColourRegister expected =
                reg == registers[index] ? machine::ColourRegister{11, 22, 33} : before[reg];
            ASSERT_EQ(after[reg], expected) << "register " << reg;
        }
        EXPECT_EQ(machine::shownColour(index), (machine::ColourRegister{11, 22, 33}));
    }
}

TEST_F(PaletteTest, RestoringGivesTheStandardEgaColours) {
    // Components run from 0 to 63 in the steps 0, 21, 42 and 63. Colour 6 is brown, with its green
    // halved to 21.
    const machine::ColourRegister standard[16] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int index = 0; index < 16; ++index) {
        SCOPED_TRACE(index);
        // 30 occurs in no standard colour, so the check can only pass if restoring really writes
        // the register.
        common::setPaletteColour(index, 30, 30, 30);
        common::restorePaletteColour(index);
        EXPECT_EQ(machine::shownColour(index), standard[index]);
        EXPECT_EQ(machine::video().colourRegisters[common::colourRegisterOf(index)],
                  machine::standardColourRegister(common::colourRegisterOf(index)));
    }
}

} // namespace
