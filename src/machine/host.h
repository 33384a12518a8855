#pragma once
// How the machine meets the host: one narrow set of functions that the
// installed backend provides. The machine calls them; the backend notifies the
// machine through the host-side functions of the mouse driver and keyboard
// buffer. The starting state is a dummy host without display or pointer.
#include <cstdint>
#include <string_view>

namespace machine {

struct TextConsoleState;

struct Host {
    // Whether a graphics window and a pointing device can be had.
    bool (*displayAvailable)() = nullptr;
    bool (*pointerAvailable)() = nullptr;
    // Opens and closes the graphics window; open reports failure.
    bool (*openGraphics)() = nullptr;
    void (*closeGraphics)() = nullptr;
    // Takes in host events; waits at most waitMilliseconds for the first one.
    void (*pumpEvents)(int waitMilliseconds) = nullptr;
    // Sleeps, keeping host events flowing into the machine meanwhile.
    void (*sleepMilliseconds)(int milliseconds) = nullptr;
    // Writes the text screen to the terminal so that it stays after the end.
    void (*keepTextScreen)(const TextConsoleState& console) = nullptr;
    // Ends the program with an exit code.
    [[noreturn]] void (*endProgram)(int exitCode) = nullptr;
};

// Installs a host; missing entries keep the dummy host's behaviour.
void installHost(const Host& host);
const Host& currentHost();

// A poll that must not wait: takes in what the host has.
void pollHost();
// A poll that found nothing new: waits a few milliseconds for the next host
// event, so that an idle polling loop costs almost no processor time. Also
// ends a waiting printout, since the program now waits for input.
void waitForHost();

// The longest idle wait of one poll, in milliseconds.
constexpr int IDLE_WAIT_MILLISECONDS = 10;

// Names where the program waits for input, for the headless backend's message
// when its script has run out.
void setWaitSite(const char* site);
const char* waitSite();

// Quitting asked for by the host (the window's close button).
bool hostQuitRequested();
void setHostQuitRequested(bool requested);

[[noreturn]] void endProgram(int exitCode);
void sleepMilliseconds(int milliseconds);

} // namespace machine
