#include "backends/sdl/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace {

bool descriptorReadable() {
    pollfd input{sdl::quitSignalDescriptor(), POLLIN, 0};
    return poll(&input, 1, 0) == 1;
}

// The wait for host events waits on the descriptor: a signal must make it
// readable, and taking the signal must empty it again, or the wait would spin.
TEST(QuitSignalsTest, TermAndHangUpWakeTheWaitAndAreTakenOnce) {
    sdl::installQuitSignals();
    ASSERT_GE(sdl::quitSignalDescriptor(), 0);
    EXPECT_FALSE(sdl::takeQuitSignal());
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        std::raise(signalNumber);
        EXPECT_TRUE(sdl::quitSignalPending()) << signalNumber;
        EXPECT_TRUE(descriptorReadable()) << signalNumber;
        EXPECT_TRUE(sdl::takeQuitSignal()) << signalNumber;
        EXPECT_FALSE(sdl::takeQuitSignal()) << signalNumber;
        EXPECT_FALSE(descriptorReadable()) << signalNumber;
    }
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    EXPECT_TRUE(sdl::takeQuitSignal());
    EXPECT_FALSE(sdl::takeQuitSignal()) << "two signals before one check ask once";
}

} // namespace
