// The palette of the 16-colour modes, which both programs redefine: a colour
// 0..15 is shown through its colour register of the VGA.
#pragma once

namespace common {

// Colour 0..15 to red, green, blue 0..63, through its colour register.
void setPaletteColour(int index, int red, int green, int blue);
// Back to the standard EGA colour.
void restorePaletteColour(int index);
// The colour register of a colour of the 16-colour mode.
int colourRegisterOf(int index);

} // namespace common
