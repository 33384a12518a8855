/*
 * Turns a colour number into red, green and blue levels, writes them to the register that shows
 * the colour and reports the video change; restoring a colour goes through the same setter.
 */
#include "common/palette.h"

#include <cstdint>

#include "machine/video_memory.h"

namespace common {

namespace {

// The standard EGA level of a colour component: bit set or not, bright or not.
std::uint8_t egaLevel(int index, int bit) {
    const bool set = (index & 7) & (1 << bit);
    if (index >= 8) {
        return set ? 63 : 21;
    }
    return set ? 42 : 0;
}

} // namespace

int colourRegisterOf(int index) {
    if (index == 6) {
        return 20;
    }
    if (index >= 8 && index <= 15) {
        return index + 48;
    }
    return index;
}

void setPaletteColour(int index, int red, int green, int blue) {
    if (index < 0 || index > 15) {
        return;
    }
    // Masking keeps six bits, so a level of 64 wraps to 0.
    machine::video().colourRegisters[colourRegisterOf(index)] = {
        static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
        static_cast<std::uint8_t>(blue & 63)};
    machine::noteVideoChanged();
}

void restorePaletteColour(int index) {
    // Brown is the exception: the bit rule would give 42, 42, 0, a dark yellow.
    if (index == 6) {
        setPaletteColour(6, 42, 21, 0);
        return;
    }
    setPaletteColour(index, egaLevel(index, 2), egaLevel(index, 1), egaLevel(index, 0));
}

} // namespace common
