#include "machine/printer.h"

#include "machine/code_page_437.h"
#include "machine/print_command.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {
namespace {

constexpr const char* SHELL = "/bin/sh";
// The longest wait at the end for the print command's jobs, in all.
constexpr auto CLOSING_WAIT = std::chrono::seconds(5);

enum class PrinterTarget { path, command, capture };

struct PrinterState {
    PrinterTarget target = PrinterTarget::path;
    std::string hostPath;
    std::string command;
    bool convertToUtf8 = false;
    // The path target, open for appending; -1 while it could not be opened.
    int descriptor = -1;
    // The running printout of a command target, collected until it ends.
    std::string printout;
    bool captureReady = true;
    bool capturePrintoutsFail = false;
    // A captured printout runs: something was printed since it last ended.
    bool capturing = false;
    bool captureFailed = false;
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

void usePrinterCapture(bool ready, bool printoutsFail) {
    closePrinter();
    printer = PrinterState{};
    printer.target = PrinterTarget::capture;
    printer.captureReady = ready;
    printer.capturePrintoutsFail = printoutsFail;
}

const std::string& capturedPrinterBytes() {
    return printer.captured;
}

bool printerAcceptsOutput() {
    switch (printer.target) {
    case PrinterTarget::capture:
        return printer.captureReady;
    case PrinterTarget::command:
        return ::access(SHELL, X_OK) == 0;
    case PrinterTarget::path:
        break;
    }
    return pathTargetAcceptsOutput();
}

bool printerWrite(std::string_view bytes) {
    if (printer.target == PrinterTarget::capture) {
        if (printer.captureReady) {
            printer.captured += bytes;
            printer.capturing = true;
        }
        return printer.captureReady;
    }
    const std::string converted = printer.convertToUtf8 ? printedUtf8(bytes) : std::string(bytes);
    if (printer.target == PrinterTarget::command) {
        printer.printout += converted;
        return true;
    }
    if (printer.descriptor < 0) {
        openPathTarget(true);
    }
    return printer.descriptor >= 0 && writeAll(printer.descriptor, converted);
}

void printerEndPrintout() {
    if (printer.capturing && printer.capturePrintoutsFail) {
        printer.captureFailed = true;
    }
    printer.capturing = false;
    if (!printer.printout.empty()) {
        queuePrintJob(printer.command, std::move(printer.printout));
        printer.printout.clear();
    }
    advancePrintJobs();
}

bool advancePrinter() {
    return advancePrintJobs();
}

bool printerTakeFailure() {
    const bool captureFailed = printer.captureFailed;
    printer.captureFailed = false;
    return takePrintJobFailure() || captureFailed;
}

void holdPrinterErrors(bool hold) {
    holdPrintCommandErrors(hold);
}

// A printout not handed to the command, or a failure that the program did
// not show, is reported on standard error: the program's screen is gone.
void closePrinter() {
    printerEndPrintout();
    const int notHanded = finishPrintJobs(CLOSING_WAIT);
    if (notHanded > 0) {
        passOnToStandardError("FEHLER: " + std::to_string(notHanded) +
                              (notHanded == 1 ? " AUSDRUCK" : " AUSDRUCKE") +
                              " NICHT AN DEN DRUCKBEFEHL \u00DCBERGEBEN..\n");
    }
    if (takePrintJobFailure()) {
        passOnToStandardError("FEHLER: DRUCKER NICHT BEREIT\n");
    }
    closePathTarget();
}

} // namespace machine
