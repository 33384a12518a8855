// The character sets of GEDCOM files into UTF-8: the byte order mark
// (UTF-8, UTF-16) first, else the header's "1 CHAR" (UTF-8, UNICODE, ANSEL,
// ANSI, ASCII, and the Latin-1 names of some writers); a file naming none is
// read as UTF-8, GEDCOM 7's only set.
#pragma once
#include <string>
#include <string_view>

namespace converter {

struct GedcomText {
    std::string utf8;
    // The set the bytes were read in, for messages ("ANSEL").
    std::string charset;
    // A "1 CHAR" this reader does not know (read as UTF-8); empty otherwise.
    std::string unknownCharset;
};

GedcomText gedcomUtf8Of(std::string_view bytes);

// ANSEL (Z39.47 with the GEDCOM additions ß and €) as UTF-8: the combining
// marks, which stand before their base letter, after it and composed (NFC).
// Bytes with no character become U+FFFD.
std::string anselToUtf8(std::string_view bytes);

} // namespace converter
