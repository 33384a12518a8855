/*
 * Fills the table in two passes: drawn glyphs go in first, then each code still empty looks up its
 * character in a map of the font's own glyphs. An empty entry marks a code as unfilled, so this
 * order is what gives drawn glyphs priority. Codes that neither source covers are gathered into
 * one message, and the table then stays partly filled.
 */
#include "glyph_table.h"

#include "machine/code_page_437.h"

#include <cstdio>
#include <map>

namespace {

// Each character the font has drawn a glyph for, with that glyph's number.
std::map<char32_t, std::size_t> ownGlyphs(const PsfFont& font) {
    std::map<char32_t, std::size_t> glyphOf;
    for (std::size_t glyph = 0; glyph < font.characters.size(); ++glyph) {
        if (!font.characters[glyph].empty()) {
            // emplace keeps an existing entry, so when two glyphs list the same character first,
            // the lower glyph number wins.
            glyphOf.emplace(font.characters[glyph].front(), glyph);
        }
    }
    return glyphOf;
}

std::string describeCode(int code) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%d (U+%04X)", code,
                  static_cast<unsigned>(machine::cp437ToUnicode(static_cast<std::uint8_t>(code))));
    return text;
}

} // namespace

bool assembleGlyphTable(const PsfFont& font, const std::vector<DrawnGlyph>& drawn,
                        GlyphTable& table, std::string& error) {
    table.fill(Glyph{});
    // One zero byte per row, so the entry is blank yet not empty.
    table[0] = Glyph(font.height, 0);
    for (const auto& glyph : drawn) {
        table[glyph.code] = glyph.rows;
    }
    const auto glyphOf = ownGlyphs(font);
    std::string missing;
    for (int code = 1; code < 256; ++code) {
        if (!table[code].empty()) {
            continue;
        }
        const auto found = glyphOf.find(machine::cp437ToUnicode(static_cast<std::uint8_t>(code)));
        if (found != glyphOf.end()) {
            table[code] = font.glyphs[found->second];
        } else {
            missing += (missing.empty() ? "" : ", ") + describeCode(code);
        }
    }
    if (!missing.empty()) {
        error = "the font has no glyph of its own for code " + missing;
        return false;
    }
    return true;
}
