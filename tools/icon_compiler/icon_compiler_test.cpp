// The icon compiler: source parsing, record layout, and the built icon file.
#include "icon_record.h"
#include "icon_source.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace icon_compiler;

// The order is that of the records in the built file, and each name is also the base name of a
// source text. Names must not exceed 8 characters, because the file test pads them with 8 -
// name.size() zeros.
const std::vector<std::string> PROGRAM_ICONS = {
    "UP",     "DOWN", "OK",   "LLEFT",  "LEFT",  "RIGHT",   "RRIGHT", "START",
    "STOP",   "NEU",  "KLO",  "BOX",    "PHONE", "DRUCKER", "SEARCH", "KALENDER",
    "FILTER", "LOAD", "LIST", "SWITCH", "SAVE",  "INFO",    "END"};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Throwing makes the running test fail with the path in its message, instead of comparing
        // against empty contents.
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Uses the same parser as the compiler, so the file test compares the packed nibbles with the
// pixels parsed from the source.
IconPixels parseSourceFile(const std::string& name) {
    IconPixels pixels;
    std::string error;
    const std::string path = std::string(ICON_SOURCE_DIR) + "/" + name + ".txt";
    if (!parseIconSource(readFile(path), pixels, error)) {
        throw std::runtime_error(path + ": " + error);
    }
    return pixels;
}

// A valid source whose pixel colours vary with column and row.
std::string patternSource() {
    std::string text = "# pattern\n";
    for (int row = 0; row < ICON_SIZE; ++row) {
        for (int column = 0; column < ICON_SIZE; ++column) {
            // The colour moves by 7 from column to column and by 3 from row to row, modulo 16, so
            // swapped or shifted pixels show up. Column 2, row 0 gives 14, the digit E.
            text += "0123456789ABCDEF"[(column * 7 + row * 3) % 16];
        }
        text += "\n";
    }
    return text;
}

// The source text with its row number row (0-based, comments not counted) replaced.
std::string withRow(int row, const std::string& replacement) {
    std::string text = patternSource();
    // Steps over the comment line; each pass below then skips one row. Only the 30 digits are
    // replaced and the line end stays, so a replacement holding its own line end adds a line.
    std::size_t start = text.find('\n') + 1;
    for (int i = 0; i < row; ++i) {
        start = text.find('\n', start) + 1;
    }
    return text.replace(start, ICON_SIZE, replacement);
}

// Works out sizes and offsets with literal numbers instead of the compiler's constants, so a wrong
// constant there cannot hide itself. A record is 1 + 8 + 15 * 30 = 459 bytes.
TEST(IconFile, HoldsTheProgramIconsInOrderWithTheirSourcePixels) {
    const std::string file = readFile(ICON_FILE_PATH);
    // Stops the test on a wrong size, since the loop cuts records at fixed multiples of 459.
    ASSERT_EQ(file.size(), PROGRAM_ICONS.size() * 459);
    for (std::size_t k = 0; k < PROGRAM_ICONS.size(); ++k) {
        const std::string& name = PROGRAM_ICONS[k];
        const std::string record = file.substr(k * 459, 459);
        EXPECT_EQ(static_cast<unsigned char>(record[0]), name.size()) << name;
        EXPECT_EQ(record.substr(1, 8), name + std::string(8 - name.size(), '\0')) << name;
        const IconPixels pixels = parseSourceFile(name);
        for (int c = 1; c <= 30; ++c) {
            for (int r = 1; r <= 30; ++r) {
                // Column 3, row 1 lands at 9 + 30 * 1 + 0 = 39, in the high nibble; column 4
                // shares that byte in the low one. The unsigned type keeps the shift below from
                // dragging in a sign bit.
                const unsigned char byte = record[9 + 30 * ((c - 1) / 2) + (r - 1)];
                const int colour = c % 2 == 1 ? byte >> 4 : byte & 0x0F;
                ASSERT_EQ(colour, pixels.colours[r - 1][c - 1])
                    << name << " column " << c << " row " << r;
            }
        }
    }
}

TEST(IconFile, SwitchIconLeavesTheFilterLampAreaPlain) {
    // The filter on/off command paints its lamp over columns 8..25, rows 7..11.
    const IconPixels pixels = parseSourceFile("SWITCH");
    for (int c = 8; c <= 25; ++c) {
        for (int r = 7; r <= 11; ++r) {
            EXPECT_EQ(pixels.colours[r - 1][c - 1], 8) << "column " << c << " row " << r;
        }
    }
}

TEST(IconRecord, PacksColumnPairsIntoStripsOfRows) {
    IconPixels pixels;
    std::string error;
    ASSERT_TRUE(parseIconSource(patternSource(), pixels, error)) << error;
    // Unequal values in one pair tell the nibbles apart: the right order packs to 0xF0, the
    // reverse to 0x0F.
    pixels.colours[0][0] = 15; // column 1, row 1
    pixels.colours[0][1] = 0;  // column 2, row 1
    IconRecord record{};
    ASSERT_TRUE(encodeIconRecord("OK", pixels, record, error)) << error;

    EXPECT_EQ(record[0], 2);
    EXPECT_EQ(record[1], 'O');
    EXPECT_EQ(record[2], 'K');
    for (int i = 3; i <= 8; ++i) {
        EXPECT_EQ(record[i], 0) << "name byte " << i;
    }
    // The last byte is 9 + 30 * 14 + 29 = 458, and its expected colour is 290 % 16 = 2.
    EXPECT_EQ(record[9], 0xF0);
    // Column 30, row 30 is the low nibble of the last byte; column 3, row 1 opens strip 2.
    EXPECT_EQ(record[458] & 0x0F, (29 * 7 + 29 * 3) % 16);
    EXPECT_EQ(record[39] >> 4, (2 * 7) % 16);
    EXPECT_EQ(record[10] >> 4, 3); // column 1, row 2
}

TEST(IconRecord, RejectsNamesTheProgramCannotDraw) {
    const IconPixels pixels;
    IconRecord record{};
    // In turn: empty, nine characters, a space inside, and a control character inside. KALENDER
    // below has exactly 8 characters, the longest length allowed.
    for (const std::string name : {"", "NINELONG9", "TWO WORD", "TAB\tX"}) {
        std::string error;
        EXPECT_FALSE(encodeIconRecord(name, pixels, record, error)) << "name \"" << name << "\"";
        EXPECT_NE(error.find("icon name"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(encodeIconRecord("KALENDER", pixels, record, error)) << error;
}

TEST(IconSource, AcceptsCommentsAndWindowsLineEnds) {
    std::string text = "# first\r\n";
    for (int row = 0; row < ICON_SIZE; ++row) {
        text += std::string(ICON_SIZE, row == 29 ? 'F' : '8') + "\r\n";
        // The comment follows the eleventh row; the parser must skip it without counting it as a
        // row, or the total of 30 would not come out.
        if (row == 10) {
            text += "# between rows\r\n";
        }
    }
    IconPixels pixels;
    std::string error;
    ASSERT_TRUE(parseIconSource(text, pixels, error)) << error;
    EXPECT_EQ(pixels.colours[29][29], 15);
    EXPECT_EQ(pixels.colours[11][0], 8);
}

TEST(IconSource, RejectsMalformedSourcesNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    std::string twentyNineRows = patternSource();
    // The search starts before the final line end, so it finds the one closing the row before;
    // erasing from there on drops the last row.
    twentyNineRows.erase(twentyNineRows.rfind('\n', twentyNineRows.size() - 2) + 1);
    const std::vector<Case> cases = {
        {twentyNineRows, "29 rows, expected 30"},
        {patternSource() + std::string(30, '0') + "\n", "line 32: more than 30 rows"},
        {withRow(4, std::string(29, '8') + "\n8"), "line 6: row has 29 colour digits"},
        {withRow(4, std::string(31, '8')), "line 6: row has 31 colour digits"},
        {withRow(0, "88888888G" + std::string(21, '8')),
         "line 2: character 'G' in column 9 is not a colour digit"},
        {withRow(2, "a" + std::string(29, '8')), "line 4: character 'a' in column 1"},
        {withRow(7, std::string(30, '8') + "\n"), "line 10: row has 0 colour digits"},
        {"", "0 rows, expected 30"},
    };
    for (const Case& c : cases) {
        IconPixels pixels;
        std::string error;
        EXPECT_FALSE(parseIconSource(c.text, pixels, error)) << "expected: " << c.message;
        // Looks for a part of the message, as some cases leave out its tail.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "error \"" << error << "\", expected \"" << c.message << "\"";
    }
}

// Runs the real program with a good source ahead of a bad one, which shows that a record already
// compiled is not written once a later source fails.
TEST(IconCompiler, RejectsMalformedSourceWithMessageAndWritesNothing) {
    const std::filesystem::path output = std::filesystem::path(ICON_SCRATCH_DIR) / "REJECTED.ICN";
    // A file left by an earlier run would make the final check fail.
    std::filesystem::remove(output);
    // The compiler reports on standard error, while popen captures standard output only, so the
    // two are joined.
    const std::string command = std::string("\"") + ICON_COMPILER_PATH + "\" \"" + output.string() +
                                "\" \"" + ICON_SOURCE_DIR + "/OK.txt\" \"" + ICON_FIXTURE_DIR +
                                "/SHORTROW.txt\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string messages;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        messages += buffer;
    }
    const int status = pclose(pipe);

    // The exit code is meaningful only after a normal exit, so WIFEXITED is asked first; an end by
    // signal fails the test too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
    EXPECT_NE(messages.find("SHORTROW.txt: line 13: row has 29 colour digits"), std::string::npos)
        << messages;
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
