/*
 * Turns termination signals into a flag to poll and a pipe to wait on. The handler touches nothing
 * else, and takeQuitSignal resets both from ordinary code. The pipe must exist before the handlers
 * go in, so that the first signal can already wake a wait.
 */
#include "backends/sdl/quit_signals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sdl {
namespace {

volatile std::sig_atomic_t signalArrived = 0;
int pipeEnds[2] = {-1, -1};

// Async-signal-safe: a flag and one byte into the non-blocking pipe.
void noteQuitSignal(int) {
    signalArrived = 1;
    if (pipeEnds[1] >= 0) {
        const char byte = 1;
        // A full pipe refuses the byte, which costs nothing: it is readable already.
        const ssize_t ignored = write(pipeEnds[1], &byte, 1);
        (void)ignored;
    }
}

void handle(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // File calls interrupted by the signal go on instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

void installQuitSignals() {
    if (pipeEnds[0] >= 0) {
        return;
    }
    if (pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    handle(SIGTERM);
    handle(SIGHUP);
}

int quitSignalDescriptor() {
    return pipeEnds[0];
}

bool quitSignalPending() {
    return signalArrived != 0;
}

bool takeQuitSignal() {
    if (signalArrived == 0) {
        return false;
    }
    // Cleared before draining: a signal arriving in between sets it again and is reported next
    // time.
    signalArrived = 0;
    char bytes[64];
    while (pipeEnds[0] >= 0 && read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    return true;
}

} // namespace sdl
