/*
 * Builds a complete PNG file in memory and returns it as a string of bytes. encodePng turns the
 * pixels into raw rows, wraps them in a zlib stream and puts that into a single IDAT chunk between
 * IHDR and IEND. Two checksums are involved: a CRC-32 over each chunk's type and data, and an
 * Adler-32 over the raw rows inside the stream. PNG and zlib numbers go out high byte first, but
 * the lengths of deflate blocks low byte first. The caller must supply at least width x height
 * pixels, as the count is not checked.
 */
#include "png_file.h"

#include <algorithm>
#include <array>

namespace desktop_icon {
namespace {

// The largest payload of one stored deflate block.
constexpr std::size_t STORED_BLOCK_LIMIT = 65535;

std::uint32_t crc32Of(const std::string& bytes) {
    // The table is built once, on the first call, and holds the CRC step for each possible byte,
    // so the loop below needs one lookup per byte instead of eight shifts.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32Of(const std::string& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // The cast matters where char is signed: 0xFF has to add 255, not -1. Reducing after each
        // byte keeps both sums below 65521, so each fits its 16-bit half of the result.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    // shift must be signed, since the loop ends when it reaches -8. A value of 200 becomes 00 00
    // 00 C8.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// A chunk: length, type, data, and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, without the type and the CRC; IEND therefore has length 0.
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, crc32Of(typed));
}

// Each row: filter byte 0, then red, green, blue, alpha per pixel.
std::string scanlines(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            // The pixel holds alpha in its top byte but the file wants it last: 0x80FF0000 is
            // written as FF 00 00 80.
            raw += static_cast<char>((pixel >> 16) & 0xFF);
            raw += static_cast<char>((pixel >> 8) & 0xFF);
            raw += static_cast<char>(pixel & 0xFF);
            raw += static_cast<char>((pixel >> 24) & 0xFF);
        }
    }
    return raw;
}

// A zlib stream of stored deflate blocks.
std::string storedZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t position = 0;
    // The body runs at least once, so even empty input gets the final block that a deflate stream
    // must have. 80100 bytes make two blocks, of 65535 and 14565.
    do {
        const std::size_t length = std::min(STORED_BLOCK_LIMIT, raw.size() - position);
        const bool last = position + length == raw.size();
        // Bit 0 marks the last block and the two zero bits above it mean "stored"; the rest of the
        // byte is padding.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // A stored block repeats its length with all bits inverted: 14565 = 0x38E5 is written as
        // E5 38 1A C7.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, position, length);
        position += length;
    } while (position < raw.size());
    appendBigEndian(out, adler32Of(raw));
    return out;
}

} // namespace

std::string encodePng(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length 5 is needed because the literal contains zero bytes, at which a plain
    // conversion to std::string would stop.
    header +=
        std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlib(scanlines(width, height, pixels)));
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace desktop_icon
