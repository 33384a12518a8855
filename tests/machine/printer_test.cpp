#include "machine/printer.h"

#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "support/unprivileged_check.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "Ä, ß" and a line end in code page 437, and the same in UTF-8.
const std::string PRINTED = "\x8E, \xE1\r\n";
const std::string PRINTED_UTF8 = "\xC3\x84, \xC3\x9F\r\n";

class PrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/sippkart-printer-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory = name;
    }
    void TearDown() override {
        machine::closePrinter();
        fs::remove_all(directory);
    }
    std::string contentOf(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    fs::path directory;
};

TEST_F(PrinterTest, FileTargetGetsCodePage437BytesAppended) {
    const fs::path target = directory / "printer.out";
    std::ofstream(target) << "OLD";
    machine::configurePrinter(target.string(), "", directory.string());
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(contentOf(target), "OLD" + PRINTED + PRINTED);
}

// The file is made by the first printout: choosing the printer, and asking
// whether it is ready, leave no empty file behind.
TEST_F(PrinterTest, DefaultTargetIsLpt1PrnInTheProgramDirectoryMadeByTheFirstPrintout) {
    machine::configurePrinter("", "", directory.string());
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_FALSE(fs::exists(directory / "LPT1.PRN"));
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(contentOf(directory / "LPT1.PRN"), PRINTED);
}

// Root may write into any directory: the question runs as an unprivileged user.
TEST_F(PrinterTest, AMissingFileInADirectoryThatMayNotBeWrittenIsNotReady) {
    fs::create_directory(directory / "locked");
    fs::permissions(directory / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    machine::configurePrinter((directory / "locked" / "LPT1.PRN").string(), "", directory.string());
    unprivileged::runCheck(directory, [] { EXPECT_FALSE(machine::printerAcceptsOutput()); });
    fs::permissions(directory / "locked", fs::perms::owner_all);
}

TEST_F(PrinterTest, CommandTargetGetsEachPrintoutAsUtf8) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter("|cat >> '" + output.string() + "'", "", directory.string());
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::printerEndPrintout();
    EXPECT_EQ(contentOf(output), PRINTED_UTF8);
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::printerEndPrintout();
    EXPECT_EQ(contentOf(output), PRINTED_UTF8 + PRINTED_UTF8);
}

TEST_F(PrinterTest, APrintoutEndsWhenTheProgramWaitsForAKeyAlsoWithOneTypedAhead) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter("|cat >> '" + output.string() + "'", "", directory.string());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::hostKeyStroke(27, 1);
    EXPECT_TRUE(machine::keyWaiting());
    EXPECT_EQ(contentOf(output), PRINTED_UTF8);
    machine::discardWaitingKeys();
}

TEST_F(PrinterTest, CharsetSettingOverridesTheTargetsDefault) {
    const fs::path output = directory / "out";
    struct Case {
        bool command = false;
        std::string charset;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, "UTF-8", PRINTED_UTF8}, {false, "utf8", PRINTED_UTF8},
        {false, "CP437", PRINTED},      {true, "CP437", PRINTED},
        {true, "cp437", PRINTED},       {true, "nonsense", PRINTED_UTF8},
    };
    for (const Case& test : cases) {
        fs::remove(output);
        const std::string setting =
            test.command ? "|cat > '" + output.string() + "'" : output.string();
        machine::configurePrinter(setting, test.charset, directory.string());
        EXPECT_TRUE(machine::printerWrite(PRINTED)) << setting << " " << test.charset;
        machine::closePrinter();
        EXPECT_EQ(contentOf(output), test.expected) << setting << " " << test.charset;
    }
}

TEST_F(PrinterTest, UnopenableTargetIsNotReady) {
    machine::configurePrinter((directory / "missing" / "lpt").string(), "", directory.string());
    EXPECT_FALSE(machine::printerAcceptsOutput());
    EXPECT_FALSE(machine::printerWrite(PRINTED));
}

TEST_F(PrinterTest, CommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
    machine::configurePrinter("|true", "", directory.string());
    bool allWritten = true;
    for (int i = 0; i < 64 && allWritten; ++i) {
        allWritten = machine::printerWrite(std::string(65536, 'x'));
    }
    EXPECT_FALSE(allWritten);
    EXPECT_FALSE(machine::printerAcceptsOutput());
    machine::printerEndPrintout();
    EXPECT_TRUE(machine::printerAcceptsOutput());
}

TEST_F(PrinterTest, CaptureKeepsTheBytesAndCanBeNotReady) {
    machine::usePrinterCapture();
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(machine::capturedPrinterBytes(), PRINTED);
    machine::usePrinterCapture(false);
    EXPECT_FALSE(machine::printerAcceptsOutput());
    EXPECT_FALSE(machine::printerWrite(PRINTED));
    EXPECT_EQ(machine::capturedPrinterBytes(), "");
}

} // namespace
