#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/closest_characters.h"
#include "converter/text_input.h"

namespace {

using converter::codePage437FormOf;

struct FormCase {
    char32_t character;
    std::string text;
    bool exact;
};

// One or two characters of each way to a form: the own code, the
// decomposition, the table by hand, and none.
TEST(CodePage437FormOf, TakesTheOwnCodeTheDecompositionOrTheFormByHand) {
    const FormCase cases[] = {
        {U'A', "A", true},
        {U'\u00C7', "\x80", true}, // Ç
        {U'\u263A', "\x01", true}, // ☺, the glyph of code 1
        {U'\u00A0', "\xFF", true}, // no-break space
        {U'\t', " ", false},
        {U'\u0105', "a", false},     // ą: the accent dropped
        {U'\u01D8', "\x81", false},  // ǘ: ü, the first accent kept
        {U'\u1E7B', "u", false},     // ṻ: no u with macron, so u
        {U'\u1F00', "\xE0", false},  // ἀ: α
        {U'\uFB01', "fi", false},    // ﬁ
        {U'\u00BE', "3/4", false},   // ¾: the fraction slash by hand
        {U'\u2474', "(1)", false},   // ⑴
        {U'\U0001D400', "A", false}, // mathematical bold A
        {U'\u00B4', " ", false},     // ´: a spacing accent is a blank
        {U'\u0141', "L", false},     // Ł
        {U'\u1E9E', "\xE1", false},  // ẞ: ß
        {U'\u0151', "\x94", false},  // ő: ö, not o
        {U'\u2033', "\"", false},    // ″
        {U'\u201E', "\"", false},    // „
        {U'\u00AD', "", false},      // soft hyphen
        {U'\u2260', "?", false},     // ≠: not "="
        {U'\u0301', "?", false},     // an accent alone
        {U'\u65E5', "?", false},     // 日
        {U'\U0010FFFF', "?", false},
        {char32_t{0xD800}, "?", false},   // a surrogate
        {char32_t{0x110000}, "?", false}, // beyond Unicode
    };
    for (const FormCase& c : cases) {
        const converter::CharacterForm form = codePage437FormOf(c.character);
        EXPECT_EQ(form.text, c.text) << std::hex << "U+" << static_cast<unsigned>(c.character);
        EXPECT_EQ(form.exact, c.exact) << std::hex << "U+" << static_cast<unsigned>(c.character);
    }
}

using converter::cardTextOf;
using converter::findTextFault;

struct TextCase {
    std::string utf8;
    bool keepCase;
    std::string cardText;
    // Counts characters of the input, not bytes of the result: the euro sign becomes the three
    // letters EUR and counts once.
    int replaced;
};

TEST(CardTextOf, StoresEachCharacterInItsClosestCodePage437Form) {
    // Without keepCase letters become capitals where the code page has them. It has a small ó but
    // no capital one, so Łódź keeps 0xA2 and only Ł and ź count as replaced. A dropped soft hyphen
    // counts, as does a tab or line break turned into a blank.
    const TextCase cases[] = {
        {"Müller", false, "M\x9ALLER", 0},
        {"Müller", true, "M\x81ller", 0},
        {"é stays", true, "\x82 stays", 0},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         false,
         "L\xA2"
         "DZ",
         2},                                                     // Łódź
        {"\xE2\x80\x9EZitat\xE2\x80\x9C", true, "\"Zitat\"", 2}, // „Zitat“
        {"\xC5\x92uvre", true, "OEuvre", 1},                     // Œuvre
        {"Stra\xC3\x9F"
         "e",
         false,
         "STRA\xE1"
         "E",
         0},                                         // ß stays
        {"\xC5\x91z", true, "\x94z", 1},             // ő → ö
        {"\xE6\x97\xA5\xE6\x9C\xAC", true, "??", 2}, // 日本
        {"Ge\xC2\xAD"
         "burt",
         true, "Geburt", 1}, // soft hyphen
        {"a\tb\nc", true, "a b c", 2},
        {"\xE2\x82\xAC 5", true, "EUR 5", 1},        // €
        {"\xC2\xBD \xC2\xB1", true, "\xAB \xF1", 0}, // ½ ± exist
    };
    for (const TextCase& c : cases) {
        const converter::CardTextInput input = cardTextOf(c.utf8, c.keepCase);
        EXPECT_EQ(input.text, c.cardText) << "input: " << c.utf8;
        EXPECT_EQ(input.replaced, c.replaced) << "input: " << c.utf8;
    }
}

struct FaultCase {
    std::string bytes;
    bool fault;
    // The first byte of the faulty sequence, counted from 0; compared only where a fault is
    // expected.
    std::size_t offset;
};

TEST(FindTextFault, RefusesWhatIsNoUtf8Text) {
    // The text with a NUL inside is given its length, as the literal would otherwise end after
    // "ab".
    const FaultCase cases[] = {
        {"BEGIN:VCARD\r\n\tfolded\f\r\n", false, 0},
        {"M\xC3\xBCller \xF0\x9F\x98\x80", false, 0}, // ü and an emoji
        {std::string("ab\0cd", 5), true, 2},
        {"x\x1B[0m", true, 1},
        {"x\xC0\x80", true, 1},      // overlong NUL
        {"xy\xED\xA0\x80", true, 2}, // surrogate
        {"\xE2\x82", true, 0},       // cut short
        {"\xFF", true, 0},
        {"\xFF\xFEN\0", true, 0}, // UTF-16
    };
    for (const FaultCase& c : cases) {
        const converter::TextFault fault = findTextFault(c.bytes);
        // An empty reason is the sign that no fault was found.
        EXPECT_EQ(!fault.reason.empty(), c.fault) << "bytes: " << c.bytes;
        if (c.fault) {
            EXPECT_EQ(fault.offset, c.offset) << "bytes: " << c.bytes;
        }
    }
    EXPECT_NE(findTextFault("\xFF\xFEN").reason.find("UTF-16"), std::string::npos);
    // Offset 4 is the c, which stands after two line breaks; lines count from 1.
    EXPECT_EQ(converter::lineOfOffset("a\nb\nc", 4), 3);
}

// Long texts are checked many bytes at a time: a fault, an allowed control
// character or a character of several bytes at any offset of a longer text.
TEST(FindTextFault, FindsTheFaultAtAnyOffsetOfALongText) {
    const std::string plain(40, 'a');
    // The pair 0xC3 and "(" is a lead byte without its continuation, and its fault is told at the
    // lead byte. 0x80 is a continuation without a lead byte. The control character 0x7F is
    // allowed.
    const std::pair<std::string, bool> inserts[] = {
        {std::string(1, '\0'), true},
        {"\x01", true},
        {"\x1F", true},
        {"\xFF", true},
        {"\xC3(", true},
        {"\x80", true},
        {"\t", false},
        {"\n", false},
        {"\f", false},
        {"\r", false},
        {"\x7F", false},
        {"\xC3\xBC", false},
        {"\xF0\x9F\x98\x80", false},
    };
    // Offsets run from 0 to 39, so at least one plain letter follows the insert.
    for (std::size_t offset = 0; offset < plain.size(); ++offset) {
        for (const auto& [insert, fault] : inserts) {
            const std::string text = plain.substr(0, offset) + insert + plain.substr(offset);
            const converter::TextFault found = findTextFault(text);
            EXPECT_EQ(!found.reason.empty(), fault)
                << "offset " << offset << ", byte " << int(static_cast<unsigned char>(insert[0]));
            if (fault) {
                EXPECT_EQ(found.offset, offset) << int(static_cast<unsigned char>(insert[0]));
            }
        }
    }
}

} // namespace
