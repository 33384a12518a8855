#pragma once
// The readable icon source: 30 rows of 30 colour digits (0-9, A-F), top row
// first, each digit one pixel's palette colour; lines starting with '#' are
// comments.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace icon_compiler {

constexpr int ICON_SIZE = 30;

// colours[row][column], both counted from 0 at the top left.
struct IconPixels {
    std::array<std::array<std::uint8_t, ICON_SIZE>, ICON_SIZE> colours{};
};

// Parses a whole source text into pixels. Returns false with a message that
// names the offending line ("line 7: ...") when the text is malformed.
bool parseIconSource(std::string_view text, IconPixels& pixels, std::string& error);

} // namespace icon_compiler
