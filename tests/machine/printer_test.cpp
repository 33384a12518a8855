#include "machine/printer.h"

#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"
#include "support/unprivileged_check.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "Ä, ß" and a line end in code page 437, and the same in UTF-8.
const std::string PRINTED = "\x8E, \xE1\r\n";
const std::string PRINTED_UTF8 = "\xC3\x84, \xC3\x9F\r\n";
// More than a pipe takes at once: the command has to read before it is all written.
const std::string LONG_PRINTOUT = std::string(1 << 20, 'x') + "\r\n";

// Standard error goes to a file while this lives.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(fs::path file) : path(std::move(file)) {
        std::fflush(stderr);
        // Not inherited: a print command left running must not hold the
        // test's own standard error open.
        saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(descriptor, STDERR_FILENO);
        ::close(descriptor);
    }
    ~StandardErrorCapture() {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
    std::string text() const { return fileBytes(path); }

  private:
    fs::path path;
    int saved = -1;
};

// The print commands run for real: the machine is on the plain host, whose
// waits take real time, so that the commands get on meanwhile.
class PrinterTest : public ::testing::Test {
  protected:
    const TemporaryDirectory temporary{"printer"};
    const fs::path directory = temporary.path();

    void SetUp() override { machine::installHost(machine::Host{}); }
    void TearDown() override {
        std::ofstream(directory / "gate"); // lets a command that waits for it end
        machine::closePrinter();
        machine::printerTakeFailure();
    }

    // Polls as a busy program does, without ending a printout, until the
    // print command's jobs are done; false when they are not after 20 s.
    static bool pollUntilPrinted() {
        for (int i = 0; i < 4000 && machine::advancePrinter(); ++i) {
            machine::pollHost();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !machine::advancePrinter();
    }

    // A print command that waits until the file "gate" is made, then runs
    // rest; after 10 s it runs rest anyway, so that a program that waited for
    // it would not hang but fail.
    std::string gated(const std::string& rest) const {
        return "|i=0; until [ -e '" + (directory / "gate").string() +
               "' ] || [ $i -ge 1000 ]; do sleep 0.01; i=$((i + 1)); done; " + rest;
    }
};

TEST_F(PrinterTest, FileTargetGetsCodePage437BytesAppended) {
    const fs::path target = directory / "printer.out";
    std::ofstream(target) << "OLD";
    machine::configurePrinter(target.string(), "", directory.string());
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(fileBytes(target), "OLD" + PRINTED + PRINTED);
}

// The file is made by the first printout: choosing the printer, and asking
// whether it is ready, leave no empty file behind.
TEST_F(PrinterTest, DefaultTargetIsLpt1PrnInTheProgramDirectoryMadeByTheFirstPrintout) {
    machine::configurePrinter("", "", directory.string());
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_FALSE(fs::exists(directory / "LPT1.PRN"));
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(fileBytes(directory / "LPT1.PRN"), PRINTED);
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
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(output), PRINTED_UTF8);
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::printerEndPrintout();
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(output), PRINTED_UTF8 + PRINTED_UTF8);
    EXPECT_FALSE(machine::printerTakeFailure());
}

TEST_F(PrinterTest, APrintoutEndsWhenTheProgramWaitsForAKeyAlsoWithOneTypedAhead) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter("|cat >> '" + output.string() + "'", "", directory.string());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_FALSE(machine::advancePrinter()) << "collected, not handed on, while it runs";
    machine::hostKeyStroke(27, 1);
    EXPECT_TRUE(machine::keyWaiting());
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(output), PRINTED_UTF8);
    machine::discardWaitingKeys();
}

// The printout is handed on while the program goes on waiting for input and
// drawing: a command that has not read it yet holds nothing up.
TEST_F(PrinterTest, ACommandThatReadsLateGetsThePrintoutWholeWithoutHoldingTheProgram) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter(gated("cat > '" + output.string() + "'"), "", directory.string());
    EXPECT_TRUE(machine::printerWrite(LONG_PRINTOUT));
    for (int i = 0; i < 20; ++i) {
        machine::waitForHost();
        machine::pollHost();
    }
    EXPECT_TRUE(machine::advancePrinter());
    EXPECT_FALSE(fs::exists(output));
    std::ofstream(directory / "gate");
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(output), LONG_PRINTOUT);
}

// One command at a time, in order: each one finds the file as the one
// before left it. A failed job does not stop those after it.
TEST_F(PrinterTest, JobsRunOneAfterAnotherInOrderAlsoAfterAFailedOne) {
    const std::string last = (directory / "last").string();
    const std::string all = (directory / "all").string();
    machine::configurePrinter("|cat > '" + last + "'; sleep 0.05; cat '" + last + "' >> '" + all +
                                  "'; ! grep -q BAD '" + last + "'",
                              "", directory.string());
    for (const std::string printout : {"ONE\r\n", "BAD\r\n", "THREE\r\n"}) {
        EXPECT_TRUE(machine::printerWrite(printout));
        machine::printerEndPrintout();
    }
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(all), "ONE\r\nBAD\r\nTHREE\r\n");
    EXPECT_TRUE(machine::printerTakeFailure());
    EXPECT_FALSE(machine::printerTakeFailure()) << "taken once";
}

TEST_F(PrinterTest, ACommandThatFailsOrCannotBeFoundIsAFailureTakenOnce) {
    struct Case {
        std::string command;
        bool fails;
        std::string inErrors; // a part of what standard error gets, or "" for nothing
    };
    const std::vector<Case> cases = {
        {"cat > /dev/null", false, ""},
        {"echo ON STANDARD OUTPUT; cat > /dev/null; exit 3", true, ""},
        {"sippkart_no_such_print_command", true, "sippkart_no_such_print_command"},
        {"kill -TERM $$", true, ""},
        {"true", false, ""}, // ends without reading: its own choice
    };
    for (const Case& test : cases) {
        machine::configurePrinter("|" + test.command, "", directory.string());
        EXPECT_TRUE(machine::printerWrite(LONG_PRINTOUT));
        std::string errorText;
        {
            StandardErrorCapture errors(directory / "errors");
            machine::printerEndPrintout();
            ASSERT_TRUE(pollUntilPrinted()) << test.command;
            errorText = errors.text();
        }
        if (test.inErrors.empty()) {
            EXPECT_EQ(errorText, "") << test.command;
        } else {
            EXPECT_NE(errorText.find(test.inErrors), std::string::npos) << test.command;
        }
        EXPECT_EQ(machine::printerTakeFailure(), test.fails) << test.command;
        EXPECT_FALSE(machine::printerTakeFailure()) << test.command;
        EXPECT_TRUE(machine::printerAcceptsOutput()) << test.command;
    }
}

TEST_F(PrinterTest, TheCommandsStandardErrorIsPassedOnOrHeldUntilTheHoldEnds) {
    machine::configurePrinter("|cat > /dev/null; echo 'lp: no printer' >&2", "",
                              directory.string());
    StandardErrorCapture errors(directory / "errors");
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::printerEndPrintout();
    ASSERT_TRUE(pollUntilPrinted());
    std::fflush(stderr);
    EXPECT_EQ(errors.text(), "lp: no printer\n");

    machine::holdPrinterErrors(true);
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::printerEndPrintout();
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(errors.text(), "lp: no printer\n") << "held while the full screen is up";
    machine::holdPrinterErrors(false);
    EXPECT_EQ(errors.text(), "lp: no printer\nlp: no printer\n");
}

// At the end the program waits for the print command, a few seconds at most,
// and tells what it could not hand on, and a failure it has not shown.
TEST_F(PrinterTest, ClosingWaitsForTheCommandAndTellsWhatWasNotHandedOn) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter("|sleep 0.3; cat > '" + output.string() + "'", "",
                              directory.string());
    EXPECT_TRUE(machine::printerWrite(LONG_PRINTOUT));
    StandardErrorCapture errors(directory / "errors");
    machine::closePrinter();
    EXPECT_EQ(fileBytes(output), LONG_PRINTOUT);
    EXPECT_EQ(errors.text(), "");

    machine::configurePrinter("|cat > /dev/null; exit 1", "", directory.string());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::closePrinter();
    EXPECT_EQ(errors.text(), "FEHLER: DRUCKER NICHT BEREIT\n");
    EXPECT_FALSE(machine::printerTakeFailure());

    // The first printout is not taken whole, the second one waits behind it.
    machine::configurePrinter(gated("cat > /dev/null"), "", directory.string());
    EXPECT_TRUE(machine::printerWrite(LONG_PRINTOUT));
    machine::printerEndPrintout();
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    machine::closePrinter();
    EXPECT_EQ(errors.text(), "FEHLER: DRUCKER NICHT BEREIT\n"
                             "FEHLER: 2 AUSDRUCKE NICHT AN DEN DRUCKBEFEHL \xC3\x9C"
                             "BERGEBEN..\n");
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
        EXPECT_EQ(fileBytes(output), test.expected) << setting << " " << test.charset;
    }
}

TEST_F(PrinterTest, UnopenableTargetIsNotReady) {
    machine::configurePrinter((directory / "missing" / "lpt").string(), "", directory.string());
    EXPECT_FALSE(machine::printerAcceptsOutput());
    EXPECT_FALSE(machine::printerWrite(PRINTED));
}

// A command that stops reading ends neither the program nor the jobs after it.
TEST_F(PrinterTest, ACommandThatStopsReadingTakesWhatItReadAndTheNextPrintoutGoesOn) {
    const fs::path output = directory / "command.out";
    machine::configurePrinter("|head -c 4 >> '" + output.string() + "'", "", directory.string());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(machine::printerWrite(LONG_PRINTOUT));
        machine::printerEndPrintout();
    }
    ASSERT_TRUE(pollUntilPrinted());
    EXPECT_EQ(fileBytes(output), "xxxxxxxx");
    EXPECT_FALSE(machine::printerTakeFailure());
    EXPECT_TRUE(machine::printerAcceptsOutput());
}

TEST_F(PrinterTest, CaptureKeepsTheBytesAndCanBeNotReady) {
    machine::usePrinterCapture();
    EXPECT_TRUE(machine::printerAcceptsOutput());
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_EQ(machine::capturedPrinterBytes(), PRINTED);
    // Choosing the capture anew also drops the 6 bytes caught before, and the refused write adds
    // none.
    machine::usePrinterCapture(false);
    EXPECT_FALSE(machine::printerAcceptsOutput());
    EXPECT_FALSE(machine::printerWrite(PRINTED));
    EXPECT_EQ(machine::capturedPrinterBytes(), "");
}

TEST_F(PrinterTest, ACaptureCanFailEachPrintoutOnceItEnds) {
    machine::usePrinterCapture(true, true);
    machine::printerEndPrintout();
    EXPECT_FALSE(machine::printerTakeFailure()) << "nothing printed";
    EXPECT_TRUE(machine::printerWrite(PRINTED));
    EXPECT_FALSE(machine::printerTakeFailure()) << "still running";
    machine::printerEndPrintout();
    EXPECT_TRUE(machine::printerTakeFailure());
    EXPECT_FALSE(machine::printerTakeFailure());
    EXPECT_EQ(machine::capturedPrinterBytes(), PRINTED);
}

} // namespace
