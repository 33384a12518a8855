// The document converter: code page 437 bytes, CR LF line ends, refusals.
#include "text_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextConversion, GivesCodePage437LinesEndedByCrLf) {
    struct Case {
        std::string source;
        std::string shipped;
    };
    // The first expected text is split before its "e" because a hex escape takes in every hex
    // digit that follows, and "e" is one. Other cases cover CR LF input, a last line without an
    // end, empty lines, empty input and a line of exactly 80 characters.
    const std::vector<Case> cases = {
        {"Gr\u00FC\u00DFe \u00C4 \u00D6\n", "Gr\x81\xE1"
                                            "e \x8E \x99\r\n"},
        {"\u2554\u2550\u2557 \u2591\u2592\u2593\r\nB", "\xC9\xCD\xBB \xB0\xB1\xB2\r\nB\r\n"},
        {"\n\nA\n", "\r\n\r\nA\r\n"},
        {"", ""},
        {std::string(80, 'x') + "\n", std::string(80, 'x') + "\r\n"},
    };
    for (const Case& test : cases) {
        std::string shipped;
        std::string error;
        EXPECT_TRUE(text_converter::convertToCp437(test.source, shipped, error))
            << test.source << ": " << error;
        EXPECT_EQ(shipped, test.shipped) << test.source;
    }
}

TEST(TextConversion, RefusesWhatTheShippedFileCannotHold) {
    struct Case {
        std::string source;
        std::string error;
    };
    // The 81 characters are one over the limit, and sit on the second line to show that lines are
    // counted from 1. The messages are compared whole, so a change of wording must be made here
    // too.
    const std::vector<Case> cases = {
        {"ok\n" + std::string(81, 'x') + "\n", "line 2: 81 characters, more than 80"},
        {"Euro \u20AC\n", "line 1: character U+20AC has no code page 437 form"},
        {"a\tb\n", "line 1: character U+0009 has no code page 437 form"},
    };
    for (const Case& test : cases) {
        std::string shipped;
        std::string error;
        EXPECT_FALSE(text_converter::convertToCp437(test.source, shipped, error)) << test.source;
        EXPECT_EQ(error, test.error) << test.source;
    }
}

} // namespace
