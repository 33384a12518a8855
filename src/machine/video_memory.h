// The VGA display as the programs see it: a 640 x 480 picture of colours 0-15,
// the attribute controller's sixteen palette entries that map colours onto
// colour registers, 256 colour registers of 6-bit red, green and blue, the
// blanking bit, and display memory behind the visible page.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace machine {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int BYTES_PER_PIXEL_ROW = SCREEN_WIDTH / 8;
constexpr int DISPLAY_MEMORY_BYTES = 65536; // per plane

struct ColourRegister {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const ColourRegister&) const = default;
};

// The standard colour register values of the 16-colour mode.
ColourRegister standardColourRegister(int registerIndex);

// The attribute controller's power-on map: colours 0-5 and 7 to the same
// register, 6 to 20, 8-15 to 56-63.
constexpr std::array<std::uint8_t, 16> STANDARD_ATTRIBUTE_REGISTERS = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

std::array<ColourRegister, 256> standardColourRegisters();

// Eight pixels of all four planes: what one display memory address holds.
using PixelByte = std::array<std::uint8_t, 8>;

struct VideoState {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    std::array<std::uint8_t, 16> attributeRegisters = STANDARD_ATTRIBUTE_REGISTERS;
    std::array<ColourRegister, 256> colourRegisters = standardColourRegisters();
    // Display memory addresses beyond the visible page, for the dialogs' save slot.
    std::vector<PixelByte> displayMemory = std::vector<PixelByte>(DISPLAY_MEMORY_BYTES);
    bool blanked = false;
    bool graphicsMode = false;
    // Increased on every change of the picture or the palette; presenters compare it.
    std::uint64_t generation = 0;
};

VideoState& video();

// Power-on state: black picture, standard attribute map and EGA colours.
void resetVideo();

// What a colour 0..15 looks like now, through both palette stages.
ColourRegister shownColour(int colour);

void noteVideoChanged();

} // namespace machine
