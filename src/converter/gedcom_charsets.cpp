/*
 * Finds out which character set a GEDCOM file is in and rewrites its bytes as UTF-8. The evidence
 * is tried from strongest to weakest: a byte order mark, a zero byte among the first two, then the
 * name in the header, which is searched for in the raw bytes. That search works only on sets that
 * keep ASCII as single bytes, so UTF-16 has to be settled before it. Bytes or units that a
 * converter cannot map become U+FFFD, so damaged text still gets through.
 */
#include "converter/gedcom_charsets.h"

#include <cstdint>
#include <cstdlib>
#include <utf8proc.h>

#include "machine/code_page_437.h"

namespace converter {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

using machine::appendUtf8;

// Windows-1252's 0x80 .. 0x9F; the rest of the set is Latin-1.
constexpr char32_t WINDOWS_1252_HIGH[32] = {
    0x20AC,      REPLACEMENT, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, REPLACEMENT, 0x017D, REPLACEMENT,
    REPLACEMENT, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, REPLACEMENT, 0x017E, 0x0178};

// Bytes outside 0x80 .. 0x9F have the same number as their Unicode character and go through
// unchanged; the unassigned ones in that range become U+FFFD.
std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? WINDOWS_1252_HIGH[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads two bytes, so i + 1 must lie inside the input; both callers below check that first.
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    // An odd byte at the end makes no unit and is left out.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // The second half must be there in full before it is read. A first half at the very end
        // falls to the branch below and is replaced.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of
                // 2 passes over the second half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // Only the first half is replaced; i stays, so the next unit is read as a
                // character of its own.
                c = REPLACEMENT;
            }
        } else if (c >= 0xD800 && c < 0xE000) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

// ANSEL's spacing characters from 0xA1; 0 where the set has none.
constexpr char32_t ANSEL_SPACING[0x30] = {
    0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, // A0
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,      // A8
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, // B0
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0,      0,      // B8
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, // C0
    0x20AC, 0,      0,      0,      0,      0,      0,      0x00DF, // C8
};

// ANSEL's combining marks from 0xE0.
constexpr char32_t ANSEL_COMBINING[0x20] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, // E0
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, // E8
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, // F0
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313, 0,      // F8
};

// ASCII stands for itself. The 0 entries of the table and the bytes from 0xD0 up that are no
// combining mark give U+FFFD.
char32_t anselSpacing(unsigned char b) {
    if (b < 0x80) {
        return b;
    }
    if (b >= 0xA0 && b < 0xD0 && ANSEL_SPACING[b - 0xA0] != 0) {
        return ANSEL_SPACING[b - 0xA0];
    }
    return REPLACEMENT;
}

// Joins base letters and the marks after them into single characters where Unicode has one.
std::string composed(const std::string& utf8) {
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                     static_cast<utf8proc_ssize_t>(utf8.size()), &result,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // A negative length is an error code; the text then stays as it was, with its marks
    // uncomposed.
    if (length < 0) {
        return utf8;
    }
    std::string out(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length));
    // utf8proc allocates the result with malloc, so it is copied and then released with free.
    std::free(result);
    return out;
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// The value of the header's "1 CHAR" line (before the first record after
// HEAD); empty when there is none.
std::string declaredCharset(std::string_view bytes) {
    std::size_t start = 0;
    bool inHead = false;
    while (start < bytes.size()) {
        // Either line end character splits, so CR, LF and CRLF files all work; CRLF only adds an
        // empty line, which is skipped.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '0') {
            // The first level 0 line opens the header and the second one ends it, so a CHAR
            // further down in the file is not taken.
            if (inHead) {
                return "";
            }
            inHead = true;
            continue;
        }
        if (line.starts_with("1 CHAR ")) {
            std::string_view value = line.substr(7);
            while (!value.empty() && value.back() == ' ') {
                value.remove_suffix(1);
            }
            return upperAscii(value);
        }
    }
    return "";
}

} // namespace

std::string anselToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Marks wait here until their base letter comes, since ANSEL writes them before it and Unicode
    // after it. 0xE8 0x61 is written as a and U+0308, then composed to U+00E4.
    std::u32string marks;
    bool decomposed = false;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0xE0 && ANSEL_COMBINING[b - 0xE0] != 0) {
            marks += ANSEL_COMBINING[b - 0xE0];
            continue;
        }
        appendUtf8(out, anselSpacing(b));
        for (const char32_t mark : marks) {
            appendUtf8(out, mark);
            decomposed = true;
        }
        marks.clear();
    }
    // Composing costs a second pass over the whole text, so it is done only when a mark was
    // written.
    return decomposed ? composed(out) : out;
}

GedcomText gedcomUtf8Of(std::string_view bytes) {
    GedcomText text;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text.charset = "UTF-8";
        text.utf8 = bytes.substr(3);
        return text;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text.charset = "UTF-16";
        text.utf8 = utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        return text;
    }
    // UTF-16 without its mark: "0 HEAD" with a zero byte beside each letter.
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')) {
        text.charset = "UTF-16";
        // The side of the zero byte tells the order: 00 30 is big-endian, 30 00 little-endian.
        // There is no mark to cut off here.
        text.utf8 = utf16ToUtf8(bytes, bytes[0] == '\0');
        return text;
    }
    const std::string declared = declaredCharset(bytes);
    if (declared == "ANSEL") {
        text.charset = "ANSEL";
        text.utf8 = anselToUtf8(bytes);
    } else if (declared == "ANSI" || declared == "WINDOWS-1252" || declared == "CP1252" ||
               declared == "ISO-8859-1" || declared == "ISO8859-1" || declared == "LATIN1" ||
               declared == "IBM WINDOWS") {
        text.charset = "ANSI";
        text.utf8 = windows1252ToUtf8(bytes);
    } else if (declared == "ASCII") {
        // Pure ASCII is the same in every set; bytes above it are taken as
        // ANSI, the set such files mostly hold.
        text.charset = "ASCII";
        text.utf8 = windows1252ToUtf8(bytes);
    } else {
        // UNICODE normally means UTF-16, but such a file was caught above; one that gets here has
        // single-byte text and is read as UTF-8 without being reported.
        if (!declared.empty() && declared != "UTF-8" && declared != "UTF8" &&
            declared != "UNICODE") {
            text.unknownCharset = declared;
        }
        text.charset = "UTF-8";
        text.utf8 = bytes;
    }
    return text;
}

} // namespace converter
