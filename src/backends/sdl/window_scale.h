#pragma once
// The window's starting size: a whole scale factor of 640 x 480.

namespace sdl {

constexpr int LARGEST_SCALE = 16;

// The scale: the setting SIPPKART_SCALE when it is a whole number 1..16,
// otherwise the largest whole factor at which 640 x 480 fits the usable
// desktop area (at least 1).
int windowScale(const char* setting, int usableWidth, int usableHeight);

} // namespace sdl
