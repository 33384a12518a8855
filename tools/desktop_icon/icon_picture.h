#pragma once
// A program icon as the desktop shows it: its 30 x 30 pixels in the colours
// the main program shows them in, enlarged by a whole factor and centred on
// a transparent square; colour 8, the icon bar's grey around the drawing, is
// transparent.
#include <cstdint>
#include <vector>

#include "icon_source.h"

namespace desktop_icon {

// The shown colour (0xFFRRGGBB) of colour 0..15 under the main program's palette.
std::uint32_t programColour(int colour);

// The icon on a size x size square, 0xAARRGGBB row by row; the largest whole
// factor that fits (at least 1, cut at the square's edges when it is smaller).
std::vector<std::uint32_t> iconPicture(const icon_compiler::IconPixels& icon, int size);

} // namespace desktop_icon
