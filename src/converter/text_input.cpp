#include "converter/text_input.h"

#include <algorithm>
#include <array>

#include "converter/closest_characters.h"

namespace converter {
namespace {

// A character of a UTF-8 text: its code and its length in bytes.
struct Utf8Character {
    char32_t code = 0;
    // 0 where no UTF-8 sequence starts: a byte that cannot lead one, a
    // sequence cut short, an overlong form, a surrogate or a code beyond
    // U+10FFFF.
    std::size_t length = 0;
};

// The character that starts at offset: the one rule of UTF-8 here.
Utf8Character characterAt(std::string_view bytes, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(bytes[offset]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        smallest = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        smallest = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        smallest = 0x10000;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (offset + length > bytes.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[offset + i]);
        if ((byte & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < smallest || surrogate || code > 0x10FFFF) {
        return {};
    }
    return {code, length};
}

// The ASCII bytes that may stand in a text: printable ones, tab, line feed,
// form feed and carriage return.
constexpr std::array<bool, 256> ASCII_TEXT = [] {
    std::array<bool, 256> text{};
    for (int byte = 0x20; byte < 0x80; ++byte) {
        text[byte] = true;
    }
    for (const unsigned char control : {'\t', '\n', '\f', '\r'}) {
        text[control] = true;
    }
    return text;
}();

// The program's capitals of every code page 437 byte, as toUpperText gives them.
const std::array<char, 256>& capitals() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> made{};
        for (int code = 0; code < 256; ++code) {
            made[code] = toUpperText(std::string(1, static_cast<char>(code))).front();
        }
        return made;
    }();
    return table;
}

} // namespace

TextFault findTextFault(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return {"UTF-16 text, not UTF-8 (save it as UTF-8)", 0};
    }
    for (std::size_t offset = 0; offset < bytes.size();) {
        // Most bytes are ASCII text, a character each.
        while (offset < bytes.size() && ASCII_TEXT[static_cast<unsigned char>(bytes[offset])]) {
            ++offset;
        }
        if (offset == bytes.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[offset]);
        if (byte < 0x20) {
            return {"binary data (control byte " + std::to_string(byte) + "), not a text file",
                    offset};
        }
        const std::size_t length = characterAt(bytes, offset).length;
        if (length == 0) {
            return {"invalid UTF-8", offset};
        }
        offset += length;
    }
    return {};
}

int lineOfOffset(std::string_view bytes, std::size_t offset) {
    const std::size_t end = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
}

CardTextInput cardTextOf(std::string_view utf8, bool keepCase) {
    CardTextInput input;
    input.text.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        // Printable ASCII is its own code page 437 code.
        const std::size_t run = position;
        while (position < utf8.size() && utf8[position] >= 0x20 && utf8[position] < 0x7F) {
            ++position;
        }
        input.text.append(utf8, run, position - run);
        if (position == utf8.size()) {
            break;
        }
        Utf8Character character = characterAt(utf8, position);
        // Not in a checked text: a byte that starts no character stands for itself.
        if (character.length == 0) {
            character = {static_cast<unsigned char>(utf8[position]), 1};
        }
        const CharacterForm form = codePage437FormOf(character.code);
        input.text.append(form.text);
        input.replaced += form.exact ? 0 : 1;
        position += character.length;
    }
    if (!keepCase) {
        const std::array<char, 256>& upper = capitals();
        for (char& c : input.text) {
            c = upper[static_cast<unsigned char>(c)];
        }
    }
    return input;
}

} // namespace converter
