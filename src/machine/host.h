// How the machine meets the host: one narrow set of functions that the
// installed backend provides. The machine calls them; the backend notifies the
// machine through the host-side functions of the mouse driver and keyboard
// buffer. The starting state is a dummy host without display or pointer.
#pragma once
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
    // A steady clock in milliseconds from any start; it never goes back.
    long long (*clockMilliseconds)() = nullptr;
    // Writes the text screen to the terminal so that it stays after the end.
    void (*keepTextScreen)(const TextConsoleState& console) = nullptr;
    // Ends the program with an exit code; never returns.
    void (*endProgram)(int exitCode) = nullptr;
    // Waits for the next host event, however long that takes, and takes it in.
    // Missing: pumpEvents with the idle wait, woken every few milliseconds.
    void (*waitForEvent)() = nullptr;
    // Shows the name of the address file the program works on (code page 437,
    // empty for none), e.g. in the window's title.
    void (*showDocumentName)(std::string_view codePage437Name) = nullptr;
    // The mouse driver's range changed (mouseDriver() holds it): a host that
    // can holds its own pointer inside the same area, so that the two pointers
    // agree when the range ends.
    void (*pointerRangeChanged)() = nullptr;
};

// Installs a host; missing entries keep the dummy host's behaviour.
void installHost(const Host& host);
const Host& currentHost();

// A poll that must not wait: takes in what the host has. Both polls also
// advance the print command's jobs.
void pollHost();
// A poll that found nothing new: sleeps until the next host event, so that an
// idle polling loop costs no processor time and wakes for nothing. While a
// mouse button is held the wait lasts at most IDLE_WAIT_MILLISECONDS: the
// programs poll a held button to repeat a step; so too while a print job is
// in progress, so that it goes on and its end is noticed. Also ends a waiting
// printout, since the program now waits for input.
void waitForHost();

// True during a bounded wait of waitForHost that is still a wait for input
// (a print job in progress bounds it; a held button does not count): a host
// reports the program ready there as in its unbounded wait.
bool hostWaitIsForInput();

// The longest idle wait of one poll while a button is held or a print job is
// in progress, or on a host that cannot wait for its next event, in
// milliseconds.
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
