/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text. Two glyph tables hold
 * the codes that differ from ASCII, and cp437ToUnicode is the one place that reads them; the
 * reverse direction searches through it, so both directions agree. The string functions pass one
 * character at a time through these and the UTF-8 helpers.
 */
#include "machine/code_page_437.h"

#include <array>

namespace machine {
namespace {

// Indexed by the code itself, 0 to 31.
constexpr std::array<char32_t, 32> LOW_GLYPHS = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by code - 128, so the order of the entries is the mapping: code 0x82 reads entry 2,
// U+00E9.
constexpr std::array<char32_t, 128> HIGH_GLYPHS = {
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

} // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
    if (code < 32) {
        return LOW_GLYPHS[code];
    }
    if (code == 127) {
        return U'\u2302';
    }
    // Codes 32 to 126 are the same in ASCII and Unicode.
    if (code < 128) {
        return code;
    }
    return HIGH_GLYPHS[code - 128];
}

// Tries printable ASCII directly, then searches the other codes. Control characters match nothing,
// since codes 1 to 31 stand for their glyphs here: a line feed gives -1, while U+25D9 gives 10.
int unicodeToCp437(char32_t character) {
    if (character >= 32 && character < 127) {
        return static_cast<int>(character);
    }
    for (int code = 0; code < 256; ++code) {
        // Code 0 is left out because it shows as a blank, which belongs to code 32.
        if (code != 0 && cp437ToUnicode(static_cast<std::uint8_t>(code)) == character) {
            return code;
        }
    }
    return -1;
}

// Picks one to four bytes by the size of the character. U+00E9 takes two: 0xC0 | 3 and 0x80 |
// 0x29, that is C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The position must lie before the end of the text, as the lead byte is read unchecked.
char32_t nextUtf8(std::string_view utf8, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    int continuation = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        value = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < continuation; ++i) {
        // The byte that breaks a sequence is not consumed, so it is decoded next on its own: C3 41
        // gives U+FFFD and then A.
        if (position >= utf8.size() ||
            (static_cast<unsigned char>(utf8[position]) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 << 6 | 0x29,
        // which is 0xE9.
        value = (value << 6) | (static_cast<unsigned char>(utf8[position++]) & 0x3F);
    }
    return value;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const int code = unicodeToCp437(nextUtf8(utf8, position));
        // Malformed input ends up here too, since U+FFFD has no code.
        if (code >= 0) {
            out += static_cast<char>(code);
        }
    }
    return out;
}

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

} // namespace machine
