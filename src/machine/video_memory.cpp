#include "machine/video_memory.h"

#include <algorithm>

namespace machine {
namespace {

// EGA colour register: bits 5..0 are r g b R G B (lower case = one third).
ColourRegister egaRegister(int value) {
    // Each channel adds 42 for its strong bit and 21 for its weak one, giving 0, 21, 42 or 63.
    // Value 20 has bits 4 and 2 set: red 42, green 21, blue 0.
    const auto level = [value](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((value >> strongBit) & 1) * 42 +
                                         ((value >> weakBit) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

} // namespace

// Made on first use: a program that never draws (the converter, linked with
// the machine layer) does not fill the picture and display memory at start.
VideoState& video() {
    static VideoState state;
    return state;
}

ColourRegister standardColourRegister(int registerIndex) {
    if (registerIndex < 64) {
        return egaRegister(registerIndex);
    }
    return {};
}

std::array<ColourRegister, 256> standardColourRegisters() {
    std::array<ColourRegister, 256> registers{};
    for (int index = 0; index < 256; ++index) {
        registers[index] = standardColourRegister(index);
    }
    return registers;
}

void resetVideo() {
    VideoState& videoState = video();
    std::fill(videoState.pixels.begin(), videoState.pixels.end(), 0);
    videoState.attributeRegisters = STANDARD_ATTRIBUTE_REGISTERS;
    videoState.colourRegisters = standardColourRegisters();
    std::fill(videoState.displayMemory.begin(), videoState.displayMemory.end(), PixelByte{});
    videoState.blanked = false;
    videoState.graphicsMode = false;
    noteVideoChanged();
}

ColourRegister shownColour(int colour) {
    const VideoState& videoState = video();
    return videoState.colourRegisters[videoState.attributeRegisters[colour & 15]];
}

void noteVideoChanged() {
    ++video().generation;
}

} // namespace machine
