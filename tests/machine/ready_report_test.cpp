/*
 * Checks the one-line reports a program writes when it comes to wait for input: frames shown,
 * inputs taken, pointer place and screen name. The tests start a report on a file or a descriptor,
 * drive the machine with host calls and look at the text that came out or at the state of the
 * descriptor. The report is shared by the whole process, so the fixture turns it off after a test.
 */
#include "machine/ready_report.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "support/headless_fixture.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"

namespace {

class ReadyReportTest : public HeadlessTest {
  protected:
    // Must stand before reportPath, which is built from it: members are initialised in the order
    // of their declaration.
    const TemporaryDirectory directory{"ready"};
    const std::filesystem::path reportPath = directory.path() / "ready.txt";

    // An empty setting turns the report off before the members, and with them the directory, are
    // destroyed.
    void TearDown() override { machine::startReadyReport(""); }

    std::string reportText() const { return fileBytes(reportPath); }
};

// The descriptor that writes to the file at path, or -1.
int descriptorWriting(const std::filesystem::path& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error code keeps an unreadable link from throwing; the empty path it gives then does
        // not match a real one.
        if (std::filesystem::read_symlink(entry.path(), error) == path) {
            return std::stoi(entry.path().filename().string());
        }
    }
    return -1;
}

TEST_F(ReadyReportTest, EachWaitReportsTheFramesTheInputsThePointerAndTheScreen) {
    machine::startReadyReport(reportPath.string());
    ASSERT_TRUE(machine::readyReportOn());
    machine::reportReady(); // the first wait, before anything happened
    machine::noteFrameShown();
    machine::hostPointerMoved(100, 50); // a move is no input: only its place shows
    machine::reportReady();
    machine::hostKeyStroke(13, 28);
    machine::hostTextTyped("\xC3\x84");     // one typed text, one input
    machine::hostTextTyped("\xE2\x82\xAC"); // a character code page 437 lacks: still taken
    machine::hostButtonChanged(0, true);
    machine::hostButtonChanged(0, false);
    machine::hostButtonChanged(7, true); // no such button: nothing taken
    // The sixth input after one key stroke, two texts, a press and a release; it counts once
    // although the wheel turns by 2.
    machine::hostWheelTurned(2);
    machine::noteFrameShown();
    const std::string before = machine::setScreenName("dialog");
    EXPECT_EQ(before, "main");
    machine::reportReady();
    machine::setScreenName("menu 2");
    machine::reportReady();
    EXPECT_EQ(reportText(), "ready 0 0 320,240 main\n"
                            "ready 1 0 100,50 main\n"
                            "ready 2 6 100,50 dialog\n"
                            "ready 2 6 100,50 menu 2\n");
}

TEST_F(ReadyReportTest, AWaitThatWouldRepeatTheLastReportIsLeftOut) {
    machine::startReadyReport(reportPath.string());
    machine::reportReady();
    machine::reportReady(); // woken for nothing the program takes
    // A report is compared with the last line written, not with what happened in between, so a
    // name that is back to main gives no line.
    machine::setScreenName("confirm");
    machine::setScreenName("main"); // opened and closed between two waits
    machine::reportReady();
    EXPECT_EQ(reportText(), "ready 0 0 320,240 main\n");
}

TEST_F(ReadyReportTest, AFileIsAppendedToAndADescriptorTakenAsItIsNeitherPassedOn) {
    writeHostFile(reportPath, "earlier\n");
    machine::startReadyReport(reportPath.string());
    machine::reportReady();
    EXPECT_EQ(reportText(), "earlier\nready 0 0 320,240 main\n");
    const int opened = descriptorWriting(reportPath);
    ASSERT_GE(opened, 0);
    EXPECT_NE(fcntl(opened, F_GETFD) & FD_CLOEXEC, 0) << "the file would reach a print command";

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    machine::startReadyReport(std::to_string(ends[1]));
    EXPECT_EQ(descriptorWriting(reportPath), -1) << "the file was left open";
    EXPECT_NE(fcntl(ends[1], F_GETFD) & FD_CLOEXEC, 0) << "the pipe would reach a print command";
    machine::reportReady();
    char line[64] = {};
    EXPECT_GT(read(ends[0], line, sizeof line - 1), 0);
    EXPECT_STREQ(line, "ready 0 0 320,240 main\n");
    machine::startReadyReport("");
    EXPECT_EQ(fcntl(ends[1], F_GETFD), -1) << "the descriptor was taken over, and closed with it";
    // The writing end was closed by the report, so the reading end alone is left to close.
    close(ends[0]);
}

TEST_F(ReadyReportTest, AReaderThatWentAwayEndsTheReportNotTheProgram) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With no reader left, a write raises SIGPIPE and fails, which the first report has to
    // survive.
    close(ends[0]);
    machine::startReadyReport(std::to_string(ends[1]));
    ASSERT_TRUE(machine::readyReportOn());
    machine::reportReady(); // SIGPIPE would end the test here
    EXPECT_FALSE(machine::readyReportOn());
}

TEST_F(ReadyReportTest, NoSettingOrATargetThatCannotBeOpenedLeavesTheReportOff) {
    // The targets are nothing, a file in a directory that does not exist, and a number read as a
    // descriptor that is not open.
    for (const std::string& setting :
         {std::string(), (directory.path() / "missing" / "ready.txt").string(),
          std::string("99999")}) {
        machine::startReadyReport(setting);
        EXPECT_FALSE(machine::readyReportOn()) << setting;
        machine::reportReady();
    }
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "missing"));
}

} // namespace
