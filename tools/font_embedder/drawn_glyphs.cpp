/*
 * Reads glyphs drawn as text into bytes of pixels. Each glyph is a line "code <byte> <character>"
 * followed by as many pixel rows as the font is high. parseDrawnGlyphs fetches the code line and
 * parseGlyph the rows, both through nextLine on the same TextLines, so the reading position passes
 * from one to the other. The first fault ends the parse with false and a message that names the
 * line; glyphs completed before it stay in the result.
 */
#include "drawn_glyphs.h"

#include "machine/code_page_437.h"

#include <charconv>

namespace {

constexpr std::string_view CODE_KEYWORD = "code ";

// The text being read and how far reading has come. number also counts skipped lines, so after
// nextLine it is the 1-based number of the line just returned.
struct TextLines {
    std::string_view text;
    std::size_t position = 0;
    int number = 0;
};

// The next line that is neither blank nor a comment; false at the end of the text.
bool nextLine(TextLines& lines, std::string_view& line) {
    while (lines.position < lines.text.size()) {
        std::size_t end = lines.text.find('\n', lines.position);
        if (end == std::string_view::npos) {
            end = lines.text.size();
        }
        line = lines.text.substr(lines.position, end - lines.position);
        // For a last line without a newline this is one past the text's size, which the loop
        // condition takes as the end.
        lines.position = end + 1;
        ++lines.number;
        // The carriage return goes before the test for a blank line, so an empty line with a
        // Windows line end is skipped as well.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A semicolon starts a comment only in the first column, and a line of spaces is not
        // blank: it reaches the parser and is refused there.
        if (!line.empty() && line.front() != ';') {
            return true;
        }
    }
    return false;
}

// Returns false in every case, so a parser can report a fault and leave in one return statement.
bool failAt(const TextLines& lines, const std::string& fault, std::string& error) {
    error = "line " + std::to_string(lines.number) + ": " + fault;
    return false;
}

// "U+263A" or the character itself in UTF-8.
bool parseCharacter(std::string_view text, char32_t& character) {
    if (text.size() > 2 && text.substr(0, 2) == "U+") {
        unsigned value = 0;
        const auto result = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
        character = value;
        // The number must reach to the end of the text, so "U+263Ax" is refused.
        return result.ec == std::errc{} && result.ptr == text.data() + text.size();
    }
    std::size_t position = 0;
    character = text.empty() ? U'\0' : machine::nextUtf8(text, position);
    // Exactly one character is allowed: decoding it must use up the whole text, and a trailing
    // space is a fault.
    return !text.empty() && position == text.size();
}

bool parseCodeLine(const TextLines& lines, std::string_view line, std::uint8_t& code,
                   std::string& error) {
    if (line.substr(0, CODE_KEYWORD.size()) != CODE_KEYWORD) {
        return failAt(lines, "expected \"code <byte> <character>\"", error);
    }
    line.remove_prefix(CODE_KEYWORD.size());
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The test for the end of the line has to come before *end, which would otherwise read past
    // the line.
    if (fault != std::errc{} || value > 255 || end == line.data() + line.size() || *end != ' ') {
        return failAt(lines, "the code must be a byte 0-255 followed by its character", error);
    }
    code = static_cast<std::uint8_t>(value);
    char32_t character = 0;
    // The character is a cross-check and is not stored: "code 65 A" passes, "code 65 B" fails. For
    // code 32 the character may be a second space or U+0020.
    if (!parseCharacter(line.substr(end - line.data() + 1), character) ||
        character != machine::cp437ToUnicode(code)) {
        return failAt(lines, "the character does not belong to code " + std::to_string(value),
                      error);
    }
    return true;
}

bool parseRow(const TextLines& lines, std::string_view line, std::uint8_t& row,
              std::string& error) {
    if (line.size() != 8 || line.find_first_not_of("#.") != std::string_view::npos) {
        return failAt(lines, "a pixel row is 8 characters of '#' and '.'", error);
    }
    row = 0;
    for (const char pixel : line) {
        // The leftmost pixel ends up in the highest bit: "#.#....." gives 0xA0.
        row = static_cast<std::uint8_t>((row << 1) | (pixel == '#' ? 1 : 0));
    }
    return true;
}

bool parseGlyph(TextLines& lines, std::string_view codeLine, int height, DrawnGlyph& glyph,
                std::string& error) {
    if (!parseCodeLine(lines, codeLine, glyph.code, error)) {
        return false;
    }
    glyph.rows.assign(height, 0);
    // The number of rows decides where a glyph ends. If one is missing, the next code line is read
    // as a pixel row and fails as such; the message about missing rows appears only at the end of
    // the text.
    for (auto& row : glyph.rows) {
        std::string_view line;
        if (!nextLine(lines, line)) {
            return failAt(lines,
                          "the glyph of code " + std::to_string(glyph.code) + " needs " +
                              std::to_string(height) + " rows",
                          error);
        }
        if (!parseRow(lines, line, row, error)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool parseDrawnGlyphs(std::string_view text, int height, std::vector<DrawnGlyph>& glyphs,
                      std::string& error) {
    glyphs.clear();
    TextLines lines{text};
    // One flag per code; code is a byte, so it cannot index beyond the 256 entries.
    std::vector<bool> drawn(256, false);
    std::string_view line;
    while (nextLine(lines, line)) {
        DrawnGlyph glyph;
        if (!parseGlyph(lines, line, height, glyph, error)) {
            return false;
        }
        // The second drawing has been read in full by now, so the message names the line of its
        // last row.
        if (drawn[glyph.code]) {
            return failAt(lines, "code " + std::to_string(glyph.code) + " is drawn twice", error);
        }
        drawn[glyph.code] = true;
        glyphs.push_back(glyph);
    }
    return true;
}
