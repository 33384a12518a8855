/*
 * Turns each SIGWINCH into a byte in a pipe, which the wait polls next to the caller's descriptor,
 * so a signal that lands just before poll starts still ends the wait. Handler and wait share the
 * pipe, and the handler passes each signal on to the action that wakeOnResize saved. Until
 * wakeOnResize has run, both pipe ends are -1 and a wait ends only through the descriptor, the
 * time or another signal.
 */
#include "backends/terminal/terminal_wait.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace terminal {
namespace {

std::array<int, 2> resizePipe = {-1, -1};
struct sigaction previousResizeAction {};

// Async-signal-safe: one byte into the non-blocking pipe, then the handler
// installed before.
extern "C" void noteResize(int signalNumber, siginfo_t* info, void* context) {
    // The write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe makes this write fail, and nothing is lost: the unread bytes already keep the
    // pipe readable.
    const ssize_t written = ::write(resizePipe[1], &byte, 1);
    static_cast<void>(written);
    errno = savedErrno;
    if ((previousResizeAction.sa_flags & SA_SIGINFO) != 0) {
        if (previousResizeAction.sa_sigaction != nullptr) {
            previousResizeAction.sa_sigaction(signalNumber, info, context);
        }
    } else if (previousResizeAction.sa_handler != SIG_DFL &&
               previousResizeAction.sa_handler != SIG_IGN) {
        previousResizeAction.sa_handler(signalNumber);
    }
}

// Empties the pipe; true when a resize had been noted.
bool takeResizes() {
    bool resized = false;
    std::array<char, 64> bytes{};
    // Several resizes since the last wait count as one. The read end does not block, so the loop
    // ends once the pipe is empty.
    while (::read(resizePipe[0], bytes.data(), bytes.size()) > 0) {
        resized = true;
    }
    return resized;
}

} // namespace

void wakeOnResize() {
    if (resizePipe[0] >= 0) {
        return;
    }
    if (::pipe2(resizePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        resizePipe = {-1, -1};
        return;
    }
    ::sigaction(SIGWINCH, nullptr, &previousResizeAction);
    struct sigaction action {};
    action.sa_sigaction = noteResize;
    action.sa_mask = previousResizeAction.sa_mask;
    // Whether an interrupted read goes on stays as the handler before had it.
    action.sa_flags = SA_SIGINFO | (previousResizeAction.sa_flags & SA_RESTART);
    ::sigaction(SIGWINCH, &action, nullptr);
}

TerminalWake waitForTerminal(int descriptor, int milliseconds) {
    std::array<pollfd, 2> watched = {{{descriptor, POLLIN, 0}, {resizePipe[0], POLLIN, 0}}};
    // poll leaves out negative descriptors.
    const int ready = ::poll(watched.data(), watched.size(), milliseconds < 0 ? -1 : milliseconds);
    // Taken before takeResizes, whose last read overwrites errno.
    const bool interrupted = ready < 0 && errno == EINTR;
    // Asked even when poll failed, since SIGWINCH itself interrupts poll; otherwise a resize would
    // be reported as interrupted.
    if (takeResizes()) {
        return TerminalWake::resized;
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return TerminalWake::hungUp;
    }
    if ((watched[0].revents & POLLIN) != 0) {
        return TerminalWake::input;
    }
    return interrupted ? TerminalWake::interrupted : TerminalWake::timedOut;
}

} // namespace terminal
