// The installer's notice in a terminal too small for the grid: whole words
// only, on one line where it fits.
#include "backends/terminal/too_small_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using terminal::tooSmallNoticeLines;
using Lines = std::vector<std::string>;

constexpr const char* NOTICE = "TERMINAL ZU KLEIN: 80 x 25 ZEICHEN..";

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(TooSmallNotice, BreaksAtBlanksAndCutsBeforeAWordThatDoesNotFit) {
    struct Case {
        int columns;
        int rows;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {79, 24, {NOTICE}},
        {40, 20, {NOTICE}},
        {36, 1, {NOTICE}},
        {35, 10, {"TERMINAL ZU KLEIN: 80 x 25", "ZEICHEN.."}},
        {30, 10, {"TERMINAL ZU KLEIN: 80 x 25", "ZEICHEN.."}},
        {20, 10, {"TERMINAL ZU KLEIN:", "80 x 25 ZEICHEN.."}},
        {20, 1, {"TERMINAL ZU KLEIN:"}},
        {10, 10, {"TERMINAL", "ZU KLEIN:", "80 x 25", "ZEICHEN.."}},
        // ZEICHEN.. is wider than 8 columns: the notice ends before it.
        {8, 10, {"TERMINAL", "ZU", "KLEIN:", "80 x 25"}},
        {7, 10, {}},
        {0, 0, {}},
        {80, 0, {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(tooSmallNoticeLines(NOTICE, test.columns, test.rows), test.lines)
            << test.columns << " x " << test.rows;
    }
}

// In every size the lines are the notice's first words, whole and in order,
// none wider than the terminal and no more than its rows.
TEST(TooSmallNotice, NoSizeSplitsAWord) {
    const std::vector<std::string> noticeWords = wordsOf(NOTICE);
    for (int columns = 1; columns <= 80; ++columns) {
        for (int rows = 1; rows <= 6; ++rows) {
            const Lines lines = tooSmallNoticeLines(NOTICE, columns, rows);
            EXPECT_LE(static_cast<int>(lines.size()), rows);
            std::vector<std::string> shown;
            for (const std::string& line : lines) {
                EXPECT_LE(static_cast<int>(line.size()), columns) << line;
                EXPECT_FALSE(wordsOf(line).empty()) << columns << " x " << rows;
                for (const std::string& word : wordsOf(line)) {
                    shown.push_back(word);
                }
            }
            ASSERT_LE(shown.size(), noticeWords.size());
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), noticeWords.begin()))
                << columns << " x " << rows;
        }
    }
}

TEST(TooSmallNotice, CountsCharactersNotBytes) {
    EXPECT_EQ(tooSmallNoticeLines("GR\u00D6SSER ALS  ZUVOR", 7, 5),
              (Lines{"GR\u00D6SSER", "ALS", "ZUVOR"}));
    EXPECT_EQ(tooSmallNoticeLines("\u00C4\u00C4\u00C4 \u00D6\u00D6", 6, 5),
              (Lines{"\u00C4\u00C4\u00C4 \u00D6\u00D6"}));
}

} // namespace
