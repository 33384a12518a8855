/*
 * Recognises the format by its leading magic bytes and hands the data to the parser for PSF1 or
 * PSF2. Both check the header and the total glyph size first, then copy the bitmaps, then read the
 * Unicode table that follows them. The glyphs must be in place before the table is read, because
 * their number tells the table readers how many entries to expect. Font data is appended along the
 * way, so a failed parse can leave the font partly filled.
 */
#include "psf_font.h"

#include "machine/code_page_437.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::uint8_t PSF1_MAGIC[2] = {0x36, 0x04};
constexpr std::uint8_t PSF1_MODE_512 = 0x01;
// Covers two mode bits; either one set counts as having a table.
constexpr std::uint8_t PSF1_MODE_HAS_TABLE = 0x06;
constexpr std::uint16_t PSF1_SEQUENCE = 0xFFFE;
constexpr std::uint16_t PSF1_END = 0xFFFF;

constexpr std::uint8_t PSF2_MAGIC[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t PSF2_HAS_TABLE = 0x01;
constexpr std::size_t PSF2_HEADER_SIZE = 32;
constexpr std::uint8_t PSF2_SEQUENCE = 0xFE;
constexpr std::uint8_t PSF2_END = 0xFF;

// Starts at the last byte and shifts towards the first: bytes 34 12 give 0x12, then 0x1234. The
// caller must make sure that at + size lies within bytes.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

// Copies count glyphs of height one-byte rows starting at offset.
void readGlyphs(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count,
                int height, PsfFont& font) {
    font.height = height;
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
        // A row is one byte, so glyph * height is the distance in bytes: with height 16 and offset
        // 4, glyph 2 starts at byte 36. The callers have already checked that all glyphs fit.
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset + glyph * height);
        font.glyphs.emplace_back(first, first + height);
    }
}

// PSF1 table: per glyph 16-bit characters, then sequences after 0xFFFE, ended by 0xFFFF.
bool readPsf1Table(const std::vector<std::uint8_t>& bytes, std::size_t at, PsfFont& font,
                   std::string& error) {
    for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
        std::vector<char32_t> characters;
        bool inSequence = false;
        for (;;) {
            if (at + 2 > bytes.size()) {
                error = "the Unicode table ends inside the entry of glyph " + std::to_string(glyph);
                return false;
            }
            const auto value = static_cast<std::uint16_t>(readLittleEndian(bytes, at, 2));
            at += 2;
            if (value == PSF1_END) {
                break;
            }
            // Once set, this stays set until the entry ends, so everything from the first marker
            // on is skipped: 0041 0391 FFFE 0041 030A FFFF yields only 0041 and 0391.
            inSequence = inSequence || value == PSF1_SEQUENCE;
            if (!inSequence) {
                characters.push_back(value);
            }
        }
        // Pushed even when empty, so that characters and glyphs keep the same numbering.
        font.characters.push_back(characters);
    }
    return true;
}

bool parsePsf1(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error) {
    const std::uint8_t mode = bytes[2];
    const int height = bytes[3];
    const std::size_t count = (mode & PSF1_MODE_512) != 0 ? 512 : 256;
    if ((mode & PSF1_MODE_HAS_TABLE) == 0) {
        error = "the PSF1 font has no Unicode table";
        return false;
    }
    // With 256 glyphs of height 16 the file needs at least 4 + 4096 = 4100 bytes before its table.
    if (height == 0 || bytes.size() < 4 + count * height) {
        error = "the PSF1 font is shorter than its glyphs";
        return false;
    }
    readGlyphs(bytes, 4, count, height, font);
    return readPsf1Table(bytes, 4 + count * height, font, error);
}

// PSF2 table: per glyph UTF-8 characters, then sequences after 0xFE, ended by 0xFF.
bool readPsf2Table(const std::vector<std::uint8_t>& bytes, std::size_t at, PsfFont& font,
                   std::string& error) {
    const std::string_view table(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
        // Neither 0xFF nor 0xFE occurs in UTF-8, so a plain byte search cannot hit the middle of a
        // character. The cast to char matches the view's element type, which may be signed.
        const std::size_t end = table.find(static_cast<char>(PSF2_END), at);
        if (end == std::string_view::npos) {
            error = "the Unicode table ends inside the entry of glyph " + std::to_string(glyph);
            return false;
        }
        const std::size_t sequences = table.find(static_cast<char>(PSF2_SEQUENCE), at);
        // The marker found may belong to a later entry, or be npos, the largest value; in both
        // cases min picks this entry's own end.
        const std::string_view entry = table.substr(at, std::min(end, sequences) - at);
        std::vector<char32_t> characters;
        std::size_t position = 0;
        while (position < entry.size()) {
            characters.push_back(machine::nextUtf8(entry, position));
        }
        font.characters.push_back(characters);
        at = end + 1;
    }
    return true;
}

bool parsePsf2(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error) {
    // The last field read below occupies bytes 28 to 31, so this check must come first.
    if (bytes.size() < PSF2_HEADER_SIZE) {
        error = "the PSF2 header is incomplete";
        return false;
    }
    const std::size_t headerSize = readLittleEndian(bytes, 8, 4);
    const std::uint32_t flags = readLittleEndian(bytes, 12, 4);
    const std::size_t count = readLittleEndian(bytes, 16, 4);
    const std::size_t glyphSize = readLittleEndian(bytes, 20, 4);
    const std::size_t height = readLittleEndian(bytes, 24, 4);
    const std::size_t width = readLittleEndian(bytes, 28, 4);
    if (width != 8 || height == 0 || glyphSize != height) {
        error = "the PSF2 font is not 8 pixels wide with one byte per row";
        return false;
    }
    if ((flags & PSF2_HAS_TABLE) == 0) {
        error = "the PSF2 font has no Unicode table";
        return false;
    }
    // Glyphs start where the header says it ends, so a header longer than 32 bytes is accepted and
    // its extra bytes are skipped.
    if (headerSize < PSF2_HEADER_SIZE || bytes.size() < headerSize + count * glyphSize) {
        error = "the PSF2 font is shorter than its glyphs";
        return false;
    }
    readGlyphs(bytes, headerSize, count, static_cast<int>(height), font);
    return readPsf2Table(bytes, headerSize + count * glyphSize, font, error);
}

bool startsWith(const std::vector<std::uint8_t>& bytes, const std::uint8_t* magic,
                std::size_t size) {
    return bytes.size() >= size && std::equal(magic, magic + size, bytes.begin());
}

} // namespace

bool parsePsfFont(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error) {
    // The readers append to the font, so it has to start empty.
    font = PsfFont{};
    // parsePsf1 reads bytes 2 and 3 unchecked, hence the demand for four bytes here.
    if (startsWith(bytes, PSF1_MAGIC, sizeof PSF1_MAGIC) && bytes.size() >= 4) {
        return parsePsf1(bytes, font, error);
    }
    if (startsWith(bytes, PSF2_MAGIC, sizeof PSF2_MAGIC)) {
        return parsePsf2(bytes, font, error);
    }
    error = "not a PSF1 or PSF2 font (is it still compressed?)";
    return false;
}
