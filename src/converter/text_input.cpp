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
            made[code] = common::toUpperText(std::string(1, static_cast<char>(code))).front();
        }
        return made;
    }();
    return table;
}

// The first fault of the bytes as text; invalid UTF-8 one only when utf8.
TextFault firstFault(std::string_view bytes, bool utf8) {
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
        if (length == 0 && utf8) {
            return {std::string(CHARSET_HINT), offset};
        }
        offset += std::max<std::size_t>(length, 1);
    }
    return {};
}

// The characters of WINDOWS-1252 from 0x80 to 0x9F (where ISO-8859-1 has
// control codes); 0 where it has none.
constexpr char16_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool upperAsciiEquals(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'a' && x <= 'z' ? static_cast<char>(x - 'a' + 'A') : x) == y;
    });
}

} // namespace

TextFault findTextFault(std::string_view bytes) {
    return firstFault(bytes, true);
}

TextFault findBinaryFault(std::string_view bytes) {
    // Bytes that are not UTF-8 are no fault here, and no byte of a UTF-8
    // character is a control byte: only UTF-16's byte order mark at the start
    // or the first control byte can be one.
    const auto control = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && !ASCII_TEXT[byte];
    });
    const auto end = control == bytes.end() ? 2 : control - bytes.begin() + 1;
    return firstFault(bytes.substr(0, static_cast<std::size_t>(end)), false);
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t offset = 0; offset < bytes.size();) {
        // Most bytes are ASCII, a character each.
        if (static_cast<unsigned char>(bytes[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const std::size_t length = characterAt(bytes, offset).length;
        if (length == 0) {
            return false;
        }
        offset += length;
    }
    return true;
}

std::optional<Charset> charsetNamed(std::string_view name) {
    for (const std::string_view utf8 : {"UTF-8", "UTF8", "US-ASCII", "ASCII"}) {
        if (upperAsciiEquals(name, utf8)) {
            return Charset::UTF8;
        }
    }
    for (const std::string_view latin1 : {"ISO-8859-1", "ISO8859-1", "LATIN1", "LATIN-1"}) {
        if (upperAsciiEquals(name, latin1)) {
            return Charset::LATIN1;
        }
    }
    for (const std::string_view cp1252 : {"WINDOWS-1252", "CP1252"}) {
        if (upperAsciiEquals(name, cp1252)) {
            return Charset::CP1252;
        }
    }
    return std::nullopt;
}

std::string utf8Of(std::string_view bytes, Charset charset) {
    if (charset == Charset::UTF8) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        if (charset == Charset::CP1252 && byte >= 0x80 && byte < 0xA0 &&
            CP1252_HIGH[byte - 0x80] != 0) {
            code = CP1252_HIGH[byte - 0x80];
        }
        appendUtf8(out, code);
    }
    return out;
}

int lineOfOffset(std::string_view bytes, std::size_t offset) {
    const std::size_t end = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n'));
}

std::string_view withoutOuterBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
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
