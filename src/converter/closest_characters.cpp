#include "converter/closest_characters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <utf8proc.h>

#include "machine/code_page_437.h"

namespace converter {
namespace {

struct HandForm {
    char32_t character = 0;
    const char* text = "";
};

// The forms made by hand: characters that Unicode does not take apart, and
// the few where the decomposition's form is not the one wanted.
constexpr HandForm HAND_FORMS[] = {
    // Letters with a stroke, a bar or a hook through them: the letter alone.
    {U'Đ', "D"},
    {U'đ', "d"},
    {U'Ħ', "H"},
    {U'ħ', "h"},
    {U'Ł', "L"},
    {U'ł', "l"},
    {U'Ŧ', "T"},
    {U'ŧ', "t"},
    {U'ƀ', "b"},
    {U'Ɓ', "B"},
    {U'Ƈ', "C"},
    {U'ƈ', "c"},
    {U'Ɗ', "D"},
    {U'ƌ', "d"},
    {U'Ƒ', "F"},
    {U'Ɠ', "G"},
    {U'Ɨ', "I"},
    {U'Ƙ', "K"},
    {U'ƙ', "k"},
    {U'ƚ', "l"},
    {U'Ɲ', "N"},
    {U'ƞ', "n"},
    {U'Ƥ', "P"},
    {U'ƥ', "p"},
    {U'Ƭ', "T"},
    {U'ƭ', "t"},
    {U'Ʈ', "T"},
    {U'Ʋ', "V"},
    {U'Ƴ', "Y"},
    {U'ƴ', "y"},
    {U'Ƶ', "Z"},
    {U'ƶ', "z"},
    {U'Ǥ', "G"},
    {U'ǥ', "g"},
    {U'Ⱥ', "A"},
    {U'Ȼ', "C"},
    {U'ȼ', "c"},
    {U'Ƚ', "L"},
    {U'Ⱦ', "T"},
    {U'Ɇ', "E"},
    {U'ɇ', "e"},
    {U'Ɉ', "J"},
    {U'ɉ', "j"},
    {U'Ɍ', "R"},
    {U'ɍ', "r"},
    {U'Ɏ', "Y"},
    {U'ɏ', "y"},
    // Letters of their own: the nearest Latin letters (ẞ as code page 437's ß).
    {U'Ð', "D"},
    {U'ð', "d"},
    {U'Þ', "TH"},
    {U'þ', "th"},
    {U'Ø', "O"},
    {U'ø', "o"},
    {U'Œ', "OE"},
    {U'œ', "oe"},
    {U'ı', "i"},
    {U'ĸ', "k"},
    {U'Ŋ', "N"},
    {U'ŋ', "n"},
    {U'Ə', "E"},
    {U'ə', "e"},
    {U'ẞ', "\xE1"},
    // Dashes, quotes and primes: their plain ASCII forms.
    {U'‐', "-"},
    {U'‒', "-"},
    {U'–', "-"},
    {U'—', "-"},
    {U'―', "-"},
    {U'−', "-"},
    {U'‘', "'"},
    {U'’', "'"},
    {U'‚', "'"},
    {U'‛', "'"},
    {U'′', "'"},
    {U'“', "\""},
    {U'”', "\""},
    {U'„', "\""},
    {U'‟', "\""},
    {U'‹', "<"},
    {U'›', ">"},
    {U'⁄', "/"},
    // Signs spelt out.
    {U'©', "(C)"},
    {U'®', "(R)"},
    {U'×', "x"},
    {U'€', "EUR"},
    // The soft hyphen and the zero-width characters vanish; the line and
    // paragraph separators are blanks.
    {U'\u00AD', ""},
    {U'\u200B', ""},
    {U'\u200C', ""},
    {U'\u200D', ""},
    {U'\u2060', ""},
    {U'\u2028', " "},
    {U'\u2029', " "},
    // Chosen over the decomposition's form: the double acute of Hungarian
    // names as the umlaut, and the double prime (the inch sign) as one quote
    // instead of two.
    {U'Ő', "\x99"},
    {U'ő', "\x94"},
    {U'Ű', "\x9A"},
    {U'ű', "\x81"},
    {U'″', "\""},
};

// The code page 437 byte of every character that has one (but code 0's
// blank), sorted by character.
using CodeOfCharacter = std::pair<char32_t, std::uint8_t>;

std::array<CodeOfCharacter, 255> buildCodeTable() {
    std::array<CodeOfCharacter, 255> table{};
    for (int code = 1; code < 256; ++code) {
        table[code - 1] = {machine::cp437ToUnicode(static_cast<std::uint8_t>(code)),
                           static_cast<std::uint8_t>(code)};
    }
    std::sort(table.begin(), table.end());
    return table;
}

std::optional<std::uint8_t> ownCodeOf(char32_t character) {
    static const std::array<CodeOfCharacter, 255> codes = buildCodeTable();
    const auto code =
        std::lower_bound(codes.begin(), codes.end(), CodeOfCharacter{character, std::uint8_t{0}});
    if (code != codes.end() && code->first == character) {
        return code->second;
    }
    return std::nullopt;
}

const HandForm* handFormOf(char32_t character) {
    const auto form =
        std::find_if(std::begin(HAND_FORMS), std::end(HAND_FORMS),
                     [&](const HandForm& entry) { return entry.character == character; });
    return form != std::end(HAND_FORMS) ? form : nullptr;
}

// Appends the form of one character of a decomposition: its own code or its
// form by hand.
bool appendPartForm(char32_t part, std::string& text) {
    if (const std::optional<std::uint8_t> code = ownCodeOf(part)) {
        text += static_cast<char>(*code);
        return true;
    }
    if (const HandForm* form = handFormOf(part)) {
        text += form->text;
        return true;
    }
    return false;
}

// Code page 437's letters with one accent, by letter and accent (the two
// characters of their canonical decomposition).
struct AccentedLetter {
    char32_t letter = 0;
    char32_t accent = 0;
    std::uint8_t code = 0;
};

std::optional<std::uint8_t> accentedCodeOf(char32_t letter, char32_t accent) {
    static const std::vector<AccentedLetter> letters = [] {
        std::vector<AccentedLetter> made;
        for (int code = 128; code < 256; ++code) {
            utf8proc_int32_t parts[4];
            int boundary = 0;
            const utf8proc_ssize_t count =
                utf8proc_decompose_char(static_cast<utf8proc_int32_t>(machine::cp437ToUnicode(
                                            static_cast<std::uint8_t>(code))),
                                        parts, 4, UTF8PROC_DECOMPOSE, &boundary);
            if (count == 2) {
                made.push_back({static_cast<char32_t>(parts[0]), static_cast<char32_t>(parts[1]),
                                static_cast<std::uint8_t>(code)});
            }
        }
        return made;
    }();
    for (const AccentedLetter& accented : letters) {
        if (accented.letter == letter && accented.accent == accent) {
            return accented.code;
        }
    }
    return std::nullopt;
}

bool isMark(utf8proc_int32_t character) {
    const utf8proc_category_t category = utf8proc_category(character);
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
           category == UTF8PROC_CATEGORY_ME;
}

// The form by Unicode's compatibility decomposition (NFKD, from utf8proc):
// each base character with its first accent where code page 437 has that
// letter ("ǘ" becomes "ü"), otherwise the base character alone, its accents
// dropped ("ą" becomes "a"); a base character without a code takes its form
// by hand ("⁄" of "¾" becomes "/"), and a form of several characters is
// spelt out ("ﬁ" becomes "fi", "⑴" "(1)"). None where a base character has
// no form, where the decomposition begins with an accent, or where the
// slash overlay of "≠" negates the sign.
bool appendDecomposedForm(char32_t character, std::string& text) {
    constexpr utf8proc_ssize_t ROOM = 32;
    utf8proc_int32_t parts[ROOM];
    int boundary = 0;
    const utf8proc_ssize_t count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(character), parts, ROOM,
        static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT), &boundary);
    if (count <= 0 || count > ROOM ||
        (count == 1 && parts[0] == static_cast<utf8proc_int32_t>(character)) ||
        std::find(parts, parts + count, 0x0338) != parts + count) {
        return false;
    }
    for (utf8proc_ssize_t i = 0; i < count;) {
        const auto base = static_cast<char32_t>(parts[i]);
        if (isMark(parts[i])) {
            return false;
        }
        utf8proc_ssize_t next = i + 1;
        while (next < count && isMark(parts[next])) {
            ++next;
        }
        const std::optional<std::uint8_t> accented =
            next > i + 1 ? accentedCodeOf(base, static_cast<char32_t>(parts[i + 1])) : std::nullopt;
        if (accented) {
            text += static_cast<char>(*accented);
        } else if (!appendPartForm(base, text)) {
            return false;
        }
        i = next;
    }
    return true;
}

// Makes the form of a character into text; tells whether it is the
// character's own code.
bool formOf(char32_t character, std::string& text) {
    if (character < 32) {
        text = " ";
        return false;
    }
    if (const std::optional<std::uint8_t> code = ownCodeOf(character)) {
        text = std::string(1, static_cast<char>(*code));
        return true;
    }
    text.clear();
    if (const HandForm* form = handFormOf(character)) {
        text = form->text;
    } else if (!appendDecomposedForm(character, text)) {
        text = "?";
    }
    return false;
}

// The forms are made a page of 256 characters at a time, when a character of
// the page is first asked for, and kept to the end of the process.
constexpr char32_t PAGE_SIZE = 256;
constexpr std::size_t PAGE_COUNT = (0x10FFFF + 1) / PAGE_SIZE;

struct Page {
    std::array<CharacterForm, PAGE_SIZE> forms;
    // What the forms' texts view.
    std::string texts;
};

std::unique_ptr<Page> makePage(char32_t first) {
    auto page = std::make_unique<Page>();
    std::array<std::pair<std::size_t, std::size_t>, PAGE_SIZE> placed{};
    std::string text;
    for (char32_t offset = 0; offset < PAGE_SIZE; ++offset) {
        page->forms[offset].exact = formOf(first + offset, text);
        placed[offset] = {page->texts.size(), text.size()};
        page->texts += text;
    }
    for (char32_t offset = 0; offset < PAGE_SIZE; ++offset) {
        page->forms[offset].text =
            std::string_view(page->texts).substr(placed[offset].first, placed[offset].second);
    }
    return page;
}

// The forms of the page that holds the character, made the first time one of
// its characters is asked for.
const Page& pageOf(char32_t character) {
    static std::array<std::unique_ptr<Page>, PAGE_COUNT> pages{};
    std::unique_ptr<Page>& page = pages[character / PAGE_SIZE];
    if (page == nullptr) {
        page = makePage(character / PAGE_SIZE * PAGE_SIZE);
    }
    return *page;
}

} // namespace

const std::array<char, 256>& singleBytes() {
    static const std::array<char, 256> bytes = [] {
        std::array<char, 256> all{};
        for (int code = 0; code < 256; ++code) {
            all[code] = static_cast<char>(code);
        }
        return all;
    }();
    return bytes;
}

CharacterForm codePage437FormOf(char32_t character) {
    if (character > 0x10FFFF) {
        return {"?", false};
    }
    return pageOf(character).forms[character % PAGE_SIZE];
}

} // namespace converter
