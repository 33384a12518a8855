/*
 * Builds a one-line summary of frame count, input count, pointer position and screen name, and
 * writes it to a descriptor chosen at the start. The note functions and setScreenName only update
 * the shared report state; reportReady turns that state into a line. A descriptor of -1 is the off
 * switch that startReadyReport, stopReadyReport and a failed write all rely on.
 */
#include "machine/ready_report.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "machine/mouse_driver.h"

namespace machine {
namespace {

struct ReadyReport {
    int descriptor = -1;
    long long frames = 0;
    long long inputs = 0;
    std::string screen = "main";
    std::string lastLine;
};

ReadyReport report;

// A descriptor number as the whole setting, or -1.
int descriptorOf(std::string_view setting) {
    int number = -1;
    const auto [end, error] =
        std::from_chars(setting.data(), setting.data() + setting.size(), number);
    // The number must fill the whole setting: "3" gives 3, while "3x" stops early and "-1" is
    // negative, so both are taken as paths.
    return error == std::errc{} && end == setting.data() + setting.size() && number >= 0 ? number
                                                                                         : -1;
}

int openTarget(std::string_view setting) {
    const int inherited = descriptorOf(setting);
    if (inherited >= 0) {
        // Reading the flags also tests the number: one that is not open fails here and is not
        // tried as a file name.
        const int flags = fcntl(inherited, F_GETFD);
        if (flags < 0 || fcntl(inherited, F_SETFD, flags | FD_CLOEXEC) < 0) {
            return -1;
        }
        return inherited;
    }
    const std::string path(setting);
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// Writes the whole line, in one piece where the target allows; false when
// the target is gone.
bool writeLine(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(report.descriptor, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

void startReadyReport(std::string_view setting) {
    stopReadyReport();
    // Comes after the stop, because the reset overwrites the descriptor. It also clears lastLine,
    // so a new report's first line is never dropped as a repeat.
    report = ReadyReport{};
    if (setting.empty()) {
        return;
    }
    // A reader that went away gives a failed write, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    report.descriptor = openTarget(setting);
    if (report.descriptor < 0) {
        std::fprintf(stderr, "SIPPKART_READY_REPORT: cannot write to %.*s\n",
                     static_cast<int>(setting.size()), setting.data());
    }
}

void stopReadyReport() {
    if (report.descriptor >= 0) {
        close(report.descriptor);
    }
    report.descriptor = -1;
}

bool readyReportOn() {
    return report.descriptor >= 0;
}

// Counts even while reporting is off.
void noteFrameShown() {
    ++report.frames;
}

void noteInputTaken() {
    ++report.inputs;
}

std::string setScreenName(std::string_view name) {
    // The old name is moved out before name is copied in, so name must not view report.screen
    // itself.
    std::string previous = std::move(report.screen);
    report.screen = name;
    return previous;
}

const std::string& screenName() {
    return report.screen;
}

void reportReady() {
    if (report.descriptor < 0) {
        return;
    }
    const MouseDriverState& mouse = mouseDriver();
    std::string line = "ready " + std::to_string(report.frames) + ' ' +
                       std::to_string(report.inputs) + ' ' + std::to_string(mouse.handX) + ',' +
                       std::to_string(mouse.handY) + ' ' + report.screen + '\n';
    // Any changed part makes a new line: "ready 4 2 10,20 main" is followed by "ready 4 3 10,20
    // main" after one input without a new frame.
    if (line == report.lastLine) {
        return;
    }
    if (!writeLine(line)) {
        stopReadyReport();
        return;
    }
    report.lastLine = std::move(line);
}

} // namespace machine
