#include "backends/terminal/terminal_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using terminal::TerminalWake;

// Stands for curses's resize handler, which must still run.
volatile std::sig_atomic_t resizesSeenBefore = 0;
extern "C" void countResize(int) {
    resizesSeenBefore = resizesSeenBefore + 1;
}

// The wake-up goes in once for the whole test program, after the handler
// that stands for curses's.
void wakeOnResizeOnce() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = countResize;
        sigemptyset(&action.sa_mask);
        sigaction(SIGWINCH, &action, nullptr);
        terminal::wakeOnResize();
        return true;
    }();
    static_cast<void>(installed);
}

// A pipe stands for the terminal's input.
struct Input {
    int readEnd = -1;
    int writeEnd = -1;
    Input() {
        int ends[2] = {-1, -1};
        EXPECT_EQ(pipe(ends), 0);
        readEnd = ends[0];
        writeEnd = ends[1];
    }
    ~Input() {
        close(readEnd);
        closeWriteEnd();
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    void type() const {
        const char key = 'j';
        EXPECT_EQ(write(writeEnd, &key, 1), 1);
    }
    void closeWriteEnd() {
        if (writeEnd >= 0) {
            close(writeEnd);
            writeEnd = -1;
        }
    }
};

// Waits that find something at once; a case's later waits show what stays.
TEST(TerminalWait, EachWaitTellsWhatEndedIt) {
    wakeOnResizeOnce();
    struct Case {
        const char* what;
        std::function<void(Input&)> before;
        bool watchInput;
        std::vector<TerminalWake> wakes;
    };
    const auto resize = [](Input&) { std::raise(SIGWINCH); };
    const std::vector<Case> cases = {
        {"nothing", [](Input&) {}, true, {TerminalWake::timedOut}},
        {"a key", [](Input& input) { input.type(); }, true, {TerminalWake::input}},
        {"a resize just before the wait",
         resize,
         true,
         {TerminalWake::resized, TerminalWake::timedOut}},
        {"two resizes before one wait",
         [](Input&) {
             std::raise(SIGWINCH);
             std::raise(SIGWINCH);
         },
         true,
         {TerminalWake::resized, TerminalWake::timedOut}},
        {"a resize and a key",
         [](Input& input) {
             std::raise(SIGWINCH);
             input.type();
         },
         true,
         {TerminalWake::resized, TerminalWake::input}},
        {"the terminal hung up",
         [](Input& input) { input.closeWriteEnd(); },
         true,
         {TerminalWake::hungUp}},
        {"a key on a terminal no longer watched",
         [](Input& input) { input.type(); },
         false,
         {TerminalWake::timedOut}},
        {"a resize while no terminal is watched",
         resize,
         false,
         {TerminalWake::resized, TerminalWake::timedOut}},
    };
    for (const Case& test : cases) {
        Input input;
        test.before(input);
        for (std::size_t i = 0; i < test.wakes.size(); ++i) {
            const int descriptor = test.watchInput ? input.readEnd : -1;
            EXPECT_EQ(terminal::waitForTerminal(descriptor, 0), test.wakes[i])
                << test.what << ", wait " << i + 1;
        }
    }
}

TEST(TerminalWait, TheHandlerBeforeStillSeesEveryResize) {
    wakeOnResizeOnce();
    const int before = resizesSeenBefore;
    std::raise(SIGWINCH);
    std::raise(SIGWINCH);
    EXPECT_EQ(resizesSeenBefore, before + 2);
    EXPECT_EQ(terminal::waitForTerminal(-1, 0), TerminalWake::resized);
}

// A key or a resize that comes while the wait sleeps ends it. The limit only
// keeps a wait that would not wake from holding up the tests.
TEST(TerminalWait, ASleepingWaitWakesForAKeyOrAResize) {
    wakeOnResizeOnce();
    constexpr int LIMIT_MILLISECONDS = 30000;
    const auto later = [](const std::function<void()>& action) {
        return std::thread([action] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            action();
        });
    };
    Input input;
    std::thread typist = later([&input] { input.type(); });
    EXPECT_EQ(terminal::waitForTerminal(input.readEnd, LIMIT_MILLISECONDS), TerminalWake::input);
    typist.join();

    Input quiet;
    // The signal goes to the process: either thread may take it.
    std::thread resizer = later([] { kill(getpid(), SIGWINCH); });
    EXPECT_EQ(terminal::waitForTerminal(quiet.readEnd, LIMIT_MILLISECONDS), TerminalWake::resized);
    resizer.join();
}

} // namespace
