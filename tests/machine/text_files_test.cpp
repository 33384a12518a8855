/*
 * Checks how a text file on a DOS drive is read character by character and where its lines and its
 * text end. The fixture maps drive C to a temporary directory; linesOf writes raw bytes there,
 * reads them back through the open, read, skip and close calls, and returns the lines for
 * comparison.
 */
#include "machine/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/dos_errors.h"
#include "machine/drives.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

class TextFilesTest : public ::testing::Test {
  protected:
    const TemporaryDirectory temporary{"text"};
    const fs::path root = temporary.path();

    void SetUp() override { machine::configureDrives("C=" + root.string(), ""); }

    // The lines of a file as read character by character, each cut to width.
    std::vector<std::string> linesOf(const std::string& bytes,
                                     std::size_t width = std::string::npos) {
        // The unnamed stream is closed at the end of this statement, so the bytes are written out
        // before the file is opened; binary mode keeps CR and LF as given.
        std::ofstream(root / "TEXT.DOC", std::ios::binary) << bytes;
        machine::TextFile file;
        EXPECT_TRUE(machine::openTextFile(file, "C:\\TEXT.DOC"));
        std::vector<std::string> lines;
        while (!machine::endOfTextFile(file)) {
            std::string line;
            while (line.size() < width && !machine::endOfTextLine(file)) {
                line += static_cast<char>(machine::readTextCharacter(file));
            }
            // Passes the rest of the line and its end; without it the next round would go on
            // inside the same line. At width 3, ABCDEF gives ABC, and DEF is dropped here.
            machine::skipTextLine(file);
            lines.push_back(line);
        }
        machine::closeTextFile(file);
        return lines;
    }
};

TEST_F(TextFilesTest, LinesEndWithCrLfLfOrCrAndTheTextAtCtrlZ) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"CR LF", "EINS\r\nZWEI\r\n", {"EINS", "ZWEI"}},
        {"LF", "EINS\nZWEI\n", {"EINS", "ZWEI"}},
        {"CR alone", "EINS\rZWEI", {"EINS", "ZWEI"}},
        {"no end on the last line", "EINS\r\nZWEI", {"EINS", "ZWEI"}},
        {"empty lines", "\r\n\r\nDREI\r\n", {"", "", "DREI"}},
        {"empty file", "", {}},
        {"Ctrl+Z ends the text", "EINS\r\n\x1aZWEI\r\n", {"EINS"}},
        {"code page 437 bytes pass", "\x8E\x99\x9A\xE1\xC9\r\n", {"\x8E\x99\x9A\xE1\xC9"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(linesOf(test.bytes), test.lines) << test.what;
    }
    // Apart from the table, where g++ 12 warns falsely about its copy.
    const std::string longLine(5000, 'x');
    EXPECT_EQ(linesOf(longLine + "\nB"), (std::vector<std::string>{longLine, "B"}))
        << "a long line over the read block";
}

TEST_F(TextFilesTest, SkippingALineDropsTheRestOfIt) {
    EXPECT_EQ(linesOf("ABCDEF\r\nGHI\r\n", 3), (std::vector<std::string>{"ABC", "GHI"}));
}

TEST_F(TextFilesTest, AMissingFileDoesNotOpen) {
    machine::TextFile file;
    EXPECT_FALSE(machine::openTextFile(file, "C:\\FEHLT.DOC"));
    EXPECT_EQ(machine::dosLastError(), machine::DOS_FILE_NOT_FOUND);
    // A file that failed to open counts as ended, so a reading loop over it does nothing.
    EXPECT_TRUE(machine::endOfTextFile(file));
}

} // namespace
