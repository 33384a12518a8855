#pragma once
// The window's whole scale factor and the mapping of window coordinates onto
// the 640 x 480 screen.

namespace sdl {

constexpr int LARGEST_SCALE = 16;

// The scale: the setting SIPPKART_SCALE when it is a whole number 1..16,
// otherwise the largest whole factor at which 640 x 480 fits the usable
// desktop area (at least 1).
int windowScale(const char* setting, int usableWidth, int usableHeight);

// A window coordinate on the screen: the picture starts at offset in the
// window and each screen pixel is scale window pixels wide; the result is
// clamped to 0..limit - 1.
int screenCoordinate(int windowCoordinate, int offset, int scale, int limit);

} // namespace sdl
