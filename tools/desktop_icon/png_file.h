#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, the image data in stored
// (uncompressed) deflate blocks. Icons are small, so size does not matter,
// and the tool needs no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop_icon {

// The PNG file of width x height pixels given as 0xAARRGGBB, row by row.
std::string encodePng(int width, int height, const std::vector<std::uint32_t>& pixels);

} // namespace desktop_icon
