// The code page 437 form of a Unicode character, for texts that come into a
// card from outside: the character's own code where code page 437 has one,
// otherwise its closest form, and "?" where there is none. The closest forms
// follow Unicode's decompositions (a letter without the accent code page 437
// lacks, "fi" for "ﬁ"), and a small table by hand gives those of what Unicode
// does not take apart ("L" for "Ł", a plain quote for a typographic one, "OE"
// for "Œ", nothing for a soft hyphen). A control character (tab, line break)
// is a blank.
#pragma once
#include <array>
#include <string_view>

namespace converter {

struct CharacterForm {
    // Code page 437 bytes: one, several, or none.
    std::string_view text;
    // The character's own code (nothing replaced).
    bool exact = false;
};

CharacterForm codePage437FormOf(char32_t character);

// Every code page 437 byte at its own place: a one-byte text of each, and the
// table that leaves each byte as it is.
const std::array<char, 256>& singleBytes();

} // namespace converter
