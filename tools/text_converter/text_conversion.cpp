/*
 * Cuts the text at each LF, drops one CR before it, and converts the line straight into the output
 * with CR LF added. The first line that fails ends the work, and what was converted up to then
 * stays in the output, so the output is usable only on success.
 */
#include "text_conversion.h"

#include <cstdio>

#include "machine/code_page_437.h"

namespace text_converter {
namespace {

std::string codePointName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

// One source line (without its end) in code page 437; false with the reason.
bool convertLine(std::string_view line, std::string& out, std::string& reason) {
    std::size_t position = 0;
    std::size_t width = 0;
    while (position < line.size()) {
        const char32_t character = machine::nextUtf8(line, position);
        // Characters below 32 are refused before the lookup, so a tab fails whatever the lookup
        // would give.
        const int code = character < 32 ? -1 : machine::unicodeToCp437(character);
        if (code < 0 || code == 127) {
            reason = "character " + codePointName(character) + " has no code page 437 form";
            return false;
        }
        out += static_cast<char>(code);
        ++width;
    }
    // Counts characters, not UTF-8 bytes: 80 two-byte letters still fit.
    if (width > SHIPPED_LINE_WIDTH) {
        reason =
            std::to_string(width) + " characters, more than " + std::to_string(SHIPPED_LINE_WIDTH);
        return false;
    }
    out += "\r\n";
    return true;
}

} // namespace

bool convertToCp437(std::string_view utf8, std::string& cp437, std::string& error) {
    cp437.clear();
    std::size_t start = 0;
    int lineNumber = 1;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        std::string_view line = utf8.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string reason;
        if (!convertLine(line, cp437, reason)) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        // Without a final LF this passes the end of the text; with one it lands exactly on it.
        // Either way the loop stops and no extra empty line is added.
        start = end + 1;
        ++lineNumber;
    }
    return true;
}

} // namespace text_converter
