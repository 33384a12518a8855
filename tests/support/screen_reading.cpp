/*
 * Lets tests check what was drawn by comparing the video memory with expected colours and with the
 * machine's own font glyphs. The single-pixel read underlies the area counts and the text
 * comparisons; the text search tries the small-font comparison at each position, and the status
 * line check is such a search. The picture writer instead goes through the palette, to show what a
 * person would see.
 */
#include "support/screen_reading.h"

#include <cstdio>

#include "machine/fonts.h"
#include "machine/video_memory.h"

namespace screen_reading {

int pixel(int x, int y) {
    // Off the screen the answer is -1, which equals no real colour, so callers may probe past the
    // border without reading outside the pixel array.
    if (x < 0 || y < 0 || x >= machine::SCREEN_WIDTH || y >= machine::SCREEN_HEIGHT) {
        return -1;
    }
    return machine::video().pixels[y * machine::SCREEN_WIDTH + x];
}

int countColour(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

bool filledWith(int x1, int y1, int x2, int y2, int colour) {
    // Both corners count: (11, 21)-(49, 39) needs 39 x 19 = 741 hits. An area reaching off the
    // screen falls short.
    return countColour(x1, y1, x2, y2, colour) == (x2 - x1 + 1) * (y2 - y1 + 1);
}

bool textAt(int x, int y, std::string_view text, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = machine::smallGlyph(static_cast<std::uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const bool set = (glyph[row] >> (7 - column)) & 1;
                const int shown = pixel(x + static_cast<int>(i) * 8 + column, y + row);
                // Fails both ways: a glyph pixel lacking the colour, or a background pixel having
                // it. Other background colours do not matter, so a caption can be checked on any
                // fill. An empty text always matches.
                if (set != (shown == colour)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool cellTextAt(int row, int column, std::string_view text, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = machine::largeGlyph(static_cast<std::uint8_t>(text[i]));
        // Positions are in cells: row 1, column 2 starts at pixel (16, 16).
        const int x = (column + static_cast<int>(i)) * machine::GLYPH_WIDTH;
        for (int line = 0; line < machine::LARGE_GLYPH_HEIGHT; ++line) {
            for (int bit = 0; bit < machine::GLYPH_WIDTH; ++bit) {
                const bool set = (glyph[line] >> (7 - bit)) & 1;
                if (pixel(x + bit, row * machine::LARGE_GLYPH_HEIGHT + line) !=
                    (set ? colour : 0)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool findText(int x1, int y1, int x2, int y2, std::string_view text, int colour, int& x, int& y) {
    // The caller's x and y are the loop counters themselves, so a hit leaves them at the match,
    // and a miss leaves them just past the rectangle. The rectangle limits the text's top left
    // corner only; its glyphs may reach beyond.
    for (y = y1; y <= y2; ++y) {
        for (x = x1; x <= x2; ++x) {
            if (textAt(x, y, text, colour)) {
                return true;
            }
        }
    }
    return false;
}

bool statusShows(std::string_view text) {
    int x = 0;
    int y = 0;
    return findText(0, 460, 498, 479, text, 0, x, y);
}

void writePicture(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT);
    for (const std::uint8_t colour : machine::video().pixels) {
        const machine::ColourRegister shown = machine::shownColour(colour);
        // Palette parts run from 0 to 63 and are stretched to 0..255: 63 becomes 255, 32 becomes
        // 129.
        const unsigned char rgb[3] = {static_cast<unsigned char>(shown.red * 255 / 63),
                                      static_cast<unsigned char>(shown.green * 255 / 63),
                                      static_cast<unsigned char>(shown.blue * 255 / 63)};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
}

} // namespace screen_reading
