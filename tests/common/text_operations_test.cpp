/*
 * Checks the text helpers for classifying, changing case, reversing and reading integers. Texts
 * hold one byte per character in the DOS code page, so umlauts appear as hex escapes such as \x9A.
 * Each table row is independent, and a failing row prints its text.
 */
#include "common/text_operations.h"

#include <gtest/gtest.h>

using common::TextClass;

namespace {

struct ClassCase {
    std::string_view text;
    TextClass expected;
};

TEST(ClassifyText, GivesTheClassOfDigitsStopsAndOthers) {
    // One full stop beside digits makes a decimal, wherever it stands; a second one makes the text
    // mixed. A space counts as an ordinary other character, so "12 " is mixed and " " has no
    // digits.
    const ClassCase cases[] = {
        {"", TextClass::empty},       {"123", TextClass::digits},    {"0", TextClass::digits},
        {"12.5", TextClass::decimal}, {".5", TextClass::decimal},    {"5.", TextClass::decimal},
        {"1.2.3", TextClass::mixed},  {"1..", TextClass::mixed},     {"MAI", TextClass::noDigits},
        {"A.", TextClass::noDigits},  {"A1", TextClass::mixed},      {"12 ", TextClass::mixed},
        {"A1.2", TextClass::mixed},   {"\x9A", TextClass::noDigits}, {"12\x9A", TextClass::mixed},
        {" ", TextClass::noDigits},
    };
    for (const ClassCase& c : cases) {
        EXPECT_EQ(common::classifyText(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

// The exact class of such texts is left open; what matters is that they are not taken for a number
// or for empty input.
TEST(ClassifyText, OnlyFullStopsAreNeitherDigitsNorDecimal) {
    for (const std::string_view text : {".", "..", "..."}) {
        const TextClass result = common::classifyText(text);
        EXPECT_NE(result, TextClass::digits) << text;
        EXPECT_NE(result, TextClass::decimal) << text;
        EXPECT_NE(result, TextClass::empty) << text;
    }
}

struct CaseCase {
    std::string_view text;
    std::string_view upper;
    std::string_view lower;
};

TEST(TextCase, ChangesLettersAndTheThreeUmlautsOnly) {
    // \x81, \x84 and \x94 are the small umlauts and \x9A, \x8E and \x99 their capitals. The sharp
    // s, \xE1, has no capital here and stays; its literals are split because the following e would
    // count as a hex digit. The characters @, [, ` and { lie directly beside the letter ranges and
    // catch a bound that is off by one.
    const CaseCase cases[] = {
        {"", "", ""},
        {"abcxyz", "ABCXYZ", "abcxyz"},
        {"ABCXYZ", "ABCXYZ", "abcxyz"},
        {"M\x84rz", "M\x8ERZ", "m\x84rz"},
        {"\x81\x84\x94", "\x9A\x8E\x99", "\x81\x84\x94"},
        {"\x9A\x8E\x99", "\x9A\x8E\x99", "\x81\x84\x94"},
        {"Stra\xE1"
         "e",
         "STRA\xE1"
         "E",
         "stra\xE1"
         "e"},
        {"@[`{12.-", "@[`{12.-", "@[`{12.-"},
        // Other accented letters and the cancel mark stay as they are.
        {"\x82\x87\x90\xC8", "\x82\x87\x90\xC8", "\x82\x87\x90\xC8"},
    };
    for (const CaseCase& c : cases) {
        EXPECT_EQ(common::toUpperText(c.text), c.upper) << "text \"" << c.text << "\"";
        EXPECT_EQ(common::toLowerText(c.text), c.lower) << "text \"" << c.text << "\"";
    }
}

TEST(ReverseText, ReversesTheCharacters) {
    EXPECT_EQ(common::reverseText(""), "");
    EXPECT_EQ(common::reverseText("A"), "A");
    EXPECT_EQ(common::reverseText("AB\x9A 1"), "1 \x9A"
                                               "BA");
}

struct IntegerCase {
    std::string_view text;
    bool valid;
    int value;
};

TEST(ReadInteger, ReadsLiteralsLikeThePascalRuntime) {
    // Values must fit a signed 16-bit integer. A dollar sign marks hex digits, and $8000 is
    // refused as 32768 rather than wrapped to -32768. Leading spaces are skipped, but a space
    // after the sign or behind the digits makes the text invalid.
    const IntegerCase cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"12", true, 12},
        {"007", true, 7},
        {"  42", true, 42},
        {"+5", true, 5},
        {"-5", true, -5},
        {" -31", true, -31},
        {"32767", true, 32767},
        {"-32768", true, -32768},
        {"32768", false, 0},
        {"-32769", false, 0},
        {"99999999999999999999", false, 0},
        {"$10", true, 16},
        {"$ff", true, 255},
        {"$7FFF", true, 32767},
        {"$8000", false, 0},
        {"-$10", true, -16},
        {"$", false, 0},
        {"$G", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1 2", false, 0},
        {"- 5", false, 0},
        {"x", false, 0},
        {"12x", false, 0},
        {"1.5", false, 0},
        {"AB", false, 0},
        {"+-5", false, 0},
    };
    for (const IntegerCase& c : cases) {
        // 1234 is no row's result, so the check below shows that a failed read sets the value to 0
        // instead of leaving it alone.
        int value = 1234;
        EXPECT_EQ(common::readInteger(c.text, value), c.valid) << "text \"" << c.text << "\"";
        EXPECT_EQ(value, c.value) << "text \"" << c.text << "\"";
    }
}

} // namespace
