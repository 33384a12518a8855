/*
 * Sends printed bytes to one of three targets kept in a single state: a file or device, the input
 * of a shell command, or a memory buffer. Targets outside memory are opened on demand: a path by
 * an acceptance check or a write, a command by the first write of a printout. printerWrite
 * converts the text where the settings ask for it and hands it to the target. Ending a printout
 * leaves the command configured, so the next write starts it again.
 */
#include "machine/printer.h"

#include "machine/code_page_437.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace machine {
namespace {

constexpr const char* SHELL = "/bin/sh";

enum class PrinterTarget { path, command, capture };

struct PrinterState {
    PrinterTarget target = PrinterTarget::path;
    std::string hostPath;
    std::string command;
    bool convertToUtf8 = false;
    // The path target, open for appending; -1 while it could not be opened.
    int descriptor = -1;
    // The running printout of a command target.
    pid_t child = -1;
    // The write end of the command's standard input, valid only while child is set.
    int pipe = -1;
    // Set by a failed write and kept until printerEndPrintout clears it.
    bool pipeBroken = false;
    bool captureReady = true;
    std::string captured;
};

PrinterState printer;

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Any other setting, an empty one included, gives byDefault.
bool charsetIsUtf8(std::string_view charsetSetting, bool byDefault) {
    const std::string charset = upperAscii(charsetSetting);
    if (charset == "CP437") {
        return false;
    }
    if (charset == "UTF-8" || charset == "UTF8") {
        return true;
    }
    return byDefault;
}

// Code page 437 text as UTF-8 for today's print systems; control bytes
// (CR, LF, form feed, tab) stay what they are.
std::string printedUtf8(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code < 32) {
            text += c;
        } else {
            appendUtf8(text, cp437ToUnicode(code));
        }
    }
    return text;
}

// With create, a missing file is made; without, only an existing file or
// device is opened.
void openPathTarget(bool create) {
    // O_NONBLOCK keeps the open itself from waiting: a FIFO without a reader fails at once. It is
    // cleared after a successful open, so that later writes wait until the target takes the bytes.
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of spawned commands.
    const int flags =
        O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0);
    printer.descriptor = ::open(printer.hostPath.c_str(), flags, 0666);
    if (printer.descriptor >= 0) {
        ::fcntl(printer.descriptor, F_SETFL, ::fcntl(printer.descriptor, F_GETFL) & ~O_NONBLOCK);
    }
}

void closePathTarget() {
    if (printer.descriptor >= 0) {
        ::close(printer.descriptor);
        printer.descriptor = -1;
    }
}

// A file that does not exist yet can be made when its directory may be written.
bool missingFileCanBeMade() {
    struct stat status {};
    // Only ENOENT counts as missing; another failure, such as a directory that may not be
    // searched, gives false.
    if (::stat(printer.hostPath.c_str(), &status) == 0 || errno != ENOENT) {
        return false;
    }
    // "out.prn" gives ".", "/out.prn" gives "/" and "/tmp/out.prn" gives "/tmp".
    const std::size_t slash = printer.hostPath.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string(".")
                                  : slash == 0               ? std::string("/")
                                                             : printer.hostPath.substr(0, slash);
    // Making an entry in a directory needs both write and search permission.
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// A file accepts output; a device or pipe when polling says it can be
// written now. A missing file is not made here but by the first printout.
bool pathTargetAcceptsOutput() {
    if (printer.descriptor < 0) {
        openPathTarget(false);
    }
    if (printer.descriptor < 0 && missingFileCanBeMade()) {
        return true;
    }
    struct stat status {};
    if (printer.descriptor < 0 || ::fstat(printer.descriptor, &status) != 0) {
        return false;
    }
    if (S_ISREG(status.st_mode)) {
        return true;
    }
    // The timeout of 0 asks for the present state without waiting for the device.
    pollfd poller{printer.descriptor, POLLOUT, 0};
    const bool writable = ::poll(&poller, 1, 0) == 1 && (poller.revents & POLLOUT) != 0 &&
                          (poller.revents & (POLLERR | POLLHUP)) == 0;
    // After an error or hangup the descriptor is given up, so that the next check or write opens
    // the path afresh.
    if ((poller.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        closePathTarget();
    }
    return writable;
}

// Runs command through the shell with input as its standard input and its
// output and errors going nowhere; false when it cannot be started.
bool spawnShell(std::string command, int input, pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so standard output is on /dev/null before
    // standard error becomes a copy of it.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The command gets the default SIGPIPE that the program itself ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    sigaddset(&defaultSignals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    // Without this flag the signal set has no effect, and the command would inherit the ignored
    // SIGPIPE through exec.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string shellName = "sh";
    std::string option = "-c";
    // posix_spawn takes pointers to non-const characters, hence the writable strings.
    char* arguments[] = {shellName.data(), option.data(), command.data(), nullptr};
    const int error = ::posix_spawn(&child, SHELL, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

// Starts the command of a printout, its input a new pipe.
bool startCommand() {
    int ends[2] = {-1, -1};
    // Close-on-exec keeps the write end out of the command; with a copy of its own, it would never
    // see the end of its input.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    // The read end is closed whether or not the start succeeds: while this process held it, a
    // write after the command had gone would not fail.
    const bool started = spawnShell(printer.command, ends[0], printer.child);
    ::close(ends[0]);
    if (!started) {
        ::close(ends[1]);
        // A failed start leaves no dependable process id; -1 marks again that no printout is
        // running, which writeToCommand and printerEndPrintout test.
        printer.child = -1;
        return false;
    }
    printer.pipe = ends[1];
    return true;
}

// False can come after a part of the bytes has already been written.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may take only a part: when 4 of 10 bytes are taken, the loop goes on with the
        // other 6. An interruption by a signal is simply tried again.
        const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool writeToCommand(std::string_view bytes) {
    // The command starts here with the first bytes, so a printout without any write runs no
    // command. Once a write has failed, the rest of that printout is refused.
    if (printer.pipeBroken || (printer.child < 0 && !startCommand())) {
        return false;
    }
    if (!writeAll(printer.pipe, bytes)) {
        printer.pipeBroken = true;
        return false;
    }
    return true;
}

} // namespace

void configurePrinter(std::string_view printerSetting, std::string_view charsetSetting,
                      std::string_view programHostDirectory) {
    // This comes before the state is replaced: the new state holds -1 for descriptor, pipe and
    // child, and the old ones could then no longer be closed or waited for.
    closePrinter();
    std::signal(SIGPIPE, SIG_IGN);
    printer = PrinterState{};
    if (printerSetting.starts_with('|')) {
        printer.target = PrinterTarget::command;
        printer.command = std::string(printerSetting.substr(1));
        printer.convertToUtf8 = charsetIsUtf8(charsetSetting, true);
        return;
    }
    printer.target = PrinterTarget::path;
    printer.hostPath = printerSetting.empty() ? std::string(programHostDirectory) + "/LPT1.PRN"
                                              : std::string(printerSetting);
    printer.convertToUtf8 = charsetIsUtf8(charsetSetting, false);
}

void usePrinterCapture(bool ready) {
    closePrinter();
    printer = PrinterState{};
    printer.target = PrinterTarget::capture;
    printer.captureReady = ready;
}

const std::string& capturedPrinterBytes() {
    return printer.captured;
}

bool printerAcceptsOutput() {
    switch (printer.target) {
    case PrinterTarget::capture:
        return printer.captureReady;
    case PrinterTarget::command:
        // The question does not start the command; it looks only at the shell.
        return !printer.pipeBroken && ::access(SHELL, X_OK) == 0;
    case PrinterTarget::path:
        break;
    }
    return pathTargetAcceptsOutput();
}

bool printerWrite(std::string_view bytes) {
    if (printer.target == PrinterTarget::capture) {
        if (printer.captureReady) {
            printer.captured += bytes;
        }
        return printer.captureReady;
    }
    const std::string converted = printer.convertToUtf8 ? printedUtf8(bytes) : std::string(bytes);
    if (printer.target == PrinterTarget::command) {
        return writeToCommand(converted);
    }
    if (printer.descriptor < 0) {
        openPathTarget(true);
    }
    return printer.descriptor >= 0 && writeAll(printer.descriptor, converted);
}

void printerEndPrintout() {
    if (printer.child < 0) {
        return;
    }
    ::close(printer.pipe);
    // The pipe is closed by now, so a command that reads to the end of its input can finish.
    // Waiting with the pipe open could block both sides for good.
    int status = 0;
    // Blocks until the command exits. A wait interrupted by a signal is repeated, since the child
    // would otherwise stay behind unreaped.
    while (::waitpid(printer.child, &status, 0) < 0 && errno == EINTR) {
    }
    printer.child = -1;
    printer.pipe = -1;
    printer.pipeBroken = false;
}

void closePrinter() {
    printerEndPrintout();
    closePathTarget();
}

} // namespace machine
