/*
 * Builds icon files byte by byte on a temporary drive C:, loads them by their DOS path and checks
 * the record count, the lookup by name and the pixels drawn. The loaded list is shared state:
 * loadIcons replaces it, and iconCount and drawIcon work from it, so a test has to load before it
 * draws. Most records are filled with a single colour, so the colour on the screen tells which
 * record was chosen.
 */
#include "toolkit/icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/screen_reading.h"
#include "support/temporary_drive_fixture.h"

using toolkit::drawIcon;
using toolkit::iconCount;
using toolkit::iconPixel;
using toolkit::IconRecord;
using toolkit::loadIcons;

namespace {

// A record named name whose every pixel has the colour.
IconRecord plainIcon(std::string_view name, int colour) {
    IconRecord record{};
    // Byte 0 holds the name length and bytes 1 to 8 its characters, with unused ones left 0. The
    // pixels start at byte 9.
    record[0] = static_cast<std::uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size() && i < 8; ++i) {
        record[1 + i] = static_cast<std::uint8_t>(name[i]);
    }
    for (int i = 9; i < toolkit::ICON_RECORD_SIZE; ++i) {
        // One byte holds two pixels of four bits each, and multiplying by 17 puts the colour in
        // both halves: 5 becomes 0x55. The colour has to lie in 0 to 15.
        record[i] = static_cast<std::uint8_t>(colour * 17);
    }
    return record;
}

// Icon files in a temporary directory that is drive C:.
class IconsTest : public TemporaryDriveTest {
  protected:
    // Writes the records and then the extra bytes as C:\ICONS.ICN.
    void writeIconFile(const std::vector<IconRecord>& records, std::string_view extra = "") {
        // Binary mode keeps the bytes as they are. The stream closes when the function returns, so
        // a load that follows sees the complete file.
        std::ofstream file(hostPath("ICONS.ICN"), std::ios::binary);
        for (const IconRecord& record : records) {
            file.write(reinterpret_cast<const char*>(record.data()), record.size());
        }
        file.write(extra.data(), static_cast<std::streamsize>(extra.size()));
    }

    static std::vector<IconRecord> programIcons() {
        const char* names[] = {"UP",     "DOWN",    "OK",     "LLEFT",    "LEFT",   "RIGHT",
                               "RRIGHT", "START",   "STOP",   "NEU",      "KLO",    "BOX",
                               "PHONE",  "DRUCKER", "SEARCH", "KALENDER", "FILTER", "LOAD",
                               "LIST",   "SWITCH",  "SAVE",   "INFO",     "END"};
        std::vector<IconRecord> records;
        for (const char* name : names) {
            // The colour is the record's index modulo 16, so the seventeenth record starts again
            // at 0.
            records.push_back(plainIcon(name, static_cast<int>(records.size() % 16)));
        }
        return records;
    }
};

TEST_F(IconsTest, TwentyThreeRecordsLoad) {
    writeIconFile(programIcons());
    // 23 records of 459 bytes, each 9 bytes of name and 450 bytes of pixels, make 10557.
    ASSERT_EQ(std::filesystem::file_size(hostPath("ICONS.ICN")), 10557u);
    EXPECT_TRUE(loadIcons("C:\\ICONS.ICN"));
    EXPECT_EQ(iconCount(), 23);
}

TEST_F(IconsTest, OneByteMoreFailsAndKeepsTheWholeRecords) {
    writeIconFile(programIcons(), "X");
    EXPECT_FALSE(loadIcons("C:\\ICONS.ICN"));
    EXPECT_EQ(iconCount(), 23);
}

TEST_F(IconsTest, MissingFileFailsWithAnEmptyList) {
    writeIconFile(programIcons());
    // The successful load comes first so that the count of 0 shows the old list being dropped by
    // the failed one.
    ASSERT_TRUE(loadIcons("C:\\ICONS.ICN"));
    EXPECT_FALSE(loadIcons("C:\\NOTHERE.ICN"));
    EXPECT_EQ(iconCount(), 0);
}

TEST_F(IconsTest, EmptyFileLoadsAnEmptyListAndIconsDrawOnlyTheirFrame) {
    writeIconFile({});
    EXPECT_TRUE(loadIcons("c:\\icons.icn")) << "DOS names match apart from case";
    EXPECT_EQ(iconCount(), 0);
    drawIcon("OK", 100, 200);
    EXPECT_TRUE(screen_reading::filledWith(101, 201, 130, 230, 8));
    // Frame and picture cover 32 by 32 pixels. The light top and right edges own three of the
    // corners, so the dark left edge begins one row lower and the bottom edge ends one column
    // earlier.
    EXPECT_TRUE(screen_reading::filledWith(100, 200, 131, 200, 7)) << "top edge";
    EXPECT_TRUE(screen_reading::filledWith(131, 200, 131, 231, 7)) << "right edge";
    EXPECT_TRUE(screen_reading::filledWith(100, 201, 100, 231, 0)) << "left edge";
    EXPECT_TRUE(screen_reading::filledWith(100, 231, 130, 231, 0)) << "bottom edge";
}

TEST_F(IconsTest, NamesMatchExactlyAndTheFirstOfTwoWins) {
    writeIconFile({plainIcon("UP", 1), plainIcon("OK", 2), plainIcon("OK", 3), plainIcon("OKAY", 4),
                   plainIcon("LAST", 5)});
    ASSERT_TRUE(loadIcons("C:\\ICONS.ICN"));
    struct Case {
        const char* name;
        int colour;
    };
    // A name without an exact match draws the last record, here colour 5. That covers other letter
    // case, mere beginnings such as OKA, and the empty name.
    const Case cases[] = {{"UP", 1},  {"OK", 2},   {"ok", 5},   {"O", 5},
                          {"OKA", 5}, {"OKAY", 4}, {"LAST", 5}, {"", 5}};
    for (const Case& icon : cases) {
        drawIcon(icon.name, 10, 10);
        EXPECT_TRUE(screen_reading::filledWith(11, 11, 40, 40, icon.colour))
            << "name \"" << icon.name << "\"";
    }
}

TEST_F(IconsTest, NameLengthAboveEightNeverMatches) {
    IconRecord nine = plainIcon("ABCDEFGH", 1);
    nine[0] = 9;
    nine[9] = 'I'; // the first pixel byte, never part of the name
    IconRecord long255 = plainIcon("ABCDEFGH", 2);
    long255[0] = 255;
    writeIconFile({nine, long255, plainIcon("ABCDEFGH", 3), plainIcon("LAST", 4)});
    ASSERT_TRUE(loadIcons("C:\\ICONS.ICN"));
    drawIcon("ABCDEFGHI", 10, 10);
    EXPECT_TRUE(screen_reading::filledWith(11, 11, 40, 40, 4))
        << "a nine-letter name draws the last icon";
    // The first two records hold the same eight letters, but their lengths 9 and 255 rule them
    // out.
    drawIcon("ABCDEFGH", 10, 10);
    EXPECT_TRUE(screen_reading::filledWith(11, 11, 40, 40, 3))
        << "eight letters match the third record";
}

TEST_F(IconsTest, PixelsLieInStripsOfTwoColumns) {
    // Columns and rows count from 1. The byte is 9 + 30 * ((column - 1) / 2) + row - 1, with the
    // odd column in the high half: column 29, row 30 gives 458, the record's last byte.
    IconRecord record = plainIcon("P", 0);
    record[9] = 0xF0;                // column 1 and 2, row 1
    record[9 + 30 + 1] = 0xAB;       // column 3 and 4, row 2
    record[9 + 30 * 14 + 29] = 0x5C; // column 29 and 30, row 30
    EXPECT_EQ(iconPixel(record, 1, 1), 15);
    EXPECT_EQ(iconPixel(record, 2, 1), 0);
    EXPECT_EQ(iconPixel(record, 3, 2), 10);
    EXPECT_EQ(iconPixel(record, 4, 2), 11);
    EXPECT_EQ(iconPixel(record, 29, 30), 5);
    EXPECT_EQ(iconPixel(record, 30, 30), 12);

    writeIconFile({record});
    ASSERT_TRUE(loadIcons("C:\\ICONS.ICN"));
    drawIcon("P", 200, 100);
    // Column and row are added to the corner, so (1, 1) lands at (201, 101), just inside the
    // frame.
    EXPECT_EQ(screen_reading::pixel(201, 101), 15);
    EXPECT_EQ(screen_reading::pixel(202, 101), 0);
    EXPECT_EQ(screen_reading::pixel(203, 102), 10);
    EXPECT_EQ(screen_reading::pixel(204, 102), 11);
    EXPECT_EQ(screen_reading::pixel(229, 130), 5);
    EXPECT_EQ(screen_reading::pixel(230, 130), 12);
    // Of the 30 * 30 pixels, five were given a colour other than 0: 15, 10, 11, 5 and 12.
    EXPECT_EQ(screen_reading::countColour(201, 101, 230, 130, 0), 900 - 5);
}

} // namespace
