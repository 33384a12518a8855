// The palette's colours as a terminal shows them: their red, green and blue,
// the nearest of the 256 indexed colours, and the ANSI number of a PC colour.
#pragma once
#include <array>

namespace terminal {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// What colour 0..15 looks like now through the palette, 8 bits a component.
Rgb rgbOf(int colour);

// The xterm 256-colour index nearest to a colour: the 6 x 6 x 6 cube or the grey ramp.
int indexedColourOf(const Rgb& colour);

// The ANSI colour number (0..7) of each of the PC's eight basic colours.
constexpr std::array<int, 8> ANSI_OF_PC_COLOUR = {0, 4, 2, 6, 1, 5, 3, 7};

// How an interactive terminal takes colours, from what its description says.
enum class ColourDepth {
    none,    // no colours: the terminal's own
    eight,   // eight colours; the bright foregrounds as bold
    sixteen, // the 16 ANSI colours
    indexed, // the 256 indexed colours, nearest to the palette's colours
    direct,  // 24-bit colours (the description's RGB flag, or 2^24 colours)
};

ColourDepth colourDepthOf(int colours, bool rgbFlag);

// The terminal's number for colour 0..15 as the palette shows it now: the
// ANSI number of the PC colour for eight and sixteen colours (eight: the
// bright ones fold onto the dark, bold shows them), the nearest indexed
// colour, or the colour's red, green and blue as 0xRRGGBB. So a redefined
// colour shows redefined where the terminal has more than 16 colours.
int terminalColourOf(int colour, ColourDepth depth);

} // namespace terminal
