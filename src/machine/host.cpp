/*
 * Holds one table of host functions and sends the machine's polling, waiting, sleeping and ending
 * through it. The table starts as a complete dummy and installHost lays a backend's entries over a
 * fresh dummy, so the callers here need no null checks. pollHost takes in events without asking
 * for a wait, while waitForHost chooses between a bounded and an open-ended wait; both also move
 * print jobs along. The wait site, the quit request and the bounded-wait flag are plain shared
 * state beside the table.
 */
#include "machine/host.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "machine/mouse_driver.h"
#include "machine/printer.h"

namespace machine {
namespace {

bool noDevice() {
    return false;
}
void noWindowClosed() {}
// With no events to cut the wait short, the dummy pump sleeps for the whole time; zero returns at
// once, which pollHost relies on.
void pumpNothing(int waitMilliseconds) {
    if (waitMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds));
    }
}
void plainSleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
long long steadyClock() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}
void keepNothing(const TextConsoleState&) {}
// Declared ahead because dummyHost needs its address, while its body uses the table that dummyHost
// initialises.
void waitThroughIdlePoll();
[[noreturn]] void plainExit(int exitCode) {
    std::exit(exitCode);
}
void showNoName(std::string_view) {}
void holdNoPointer() {}

Host dummyHost() {
    Host host;
    host.displayAvailable = noDevice;
    host.pointerAvailable = noDevice;
    host.openGraphics = noDevice;
    host.closeGraphics = noWindowClosed;
    host.pumpEvents = pumpNothing;
    host.sleepMilliseconds = plainSleep;
    host.clockMilliseconds = steadyClock;
    host.keepTextScreen = keepNothing;
    host.endProgram = plainExit;
    host.waitForEvent = waitThroughIdlePoll;
    host.showDocumentName = showNoName;
    host.pointerRangeChanged = holdNoPointer;
    return host;
}

Host installed = dummyHost();
const char* currentWaitSite = "(unnamed)";
bool quitByHost = false;
// The program waits for input in a wait bounded for a print job's sake.
bool boundedInputWait = false;

// The wait of a host without a wait of its own: its pump, bounded.
void waitThroughIdlePoll() {
    // Goes through the table, so a backend that supplies pumpEvents but no waitForEvent idles in
    // its own pump.
    installed.pumpEvents(IDLE_WAIT_MILLISECONDS);
}

} // namespace

void installHost(const Host& host) {
    // Starting from the dummy keeps entries of a previously installed host from surviving where
    // the new one leaves a gap.
    installed = dummyHost();
    if (host.displayAvailable != nullptr) {
        installed.displayAvailable = host.displayAvailable;
    }
    if (host.pointerAvailable != nullptr) {
        installed.pointerAvailable = host.pointerAvailable;
    }
    if (host.openGraphics != nullptr) {
        installed.openGraphics = host.openGraphics;
    }
    if (host.closeGraphics != nullptr) {
        installed.closeGraphics = host.closeGraphics;
    }
    if (host.pumpEvents != nullptr) {
        installed.pumpEvents = host.pumpEvents;
    }
    if (host.sleepMilliseconds != nullptr) {
        installed.sleepMilliseconds = host.sleepMilliseconds;
    }
    if (host.clockMilliseconds != nullptr) {
        installed.clockMilliseconds = host.clockMilliseconds;
    }
    if (host.keepTextScreen != nullptr) {
        installed.keepTextScreen = host.keepTextScreen;
    }
    if (host.endProgram != nullptr) {
        installed.endProgram = host.endProgram;
    }
    if (host.waitForEvent != nullptr) {
        installed.waitForEvent = host.waitForEvent;
    }
    if (host.showDocumentName != nullptr) {
        installed.showDocumentName = host.showDocumentName;
    }
    if (host.pointerRangeChanged != nullptr) {
        installed.pointerRangeChanged = host.pointerRangeChanged;
    }
    quitByHost = false;
}

const Host& currentHost() {
    return installed;
}

void pollHost() {
    installed.pumpEvents(0);
    advancePrinter();
}

void waitForHost() {
    printerEndPrintout();
    // A held button is tested first, so that wait leaves boundedInputWait false and
    // hostWaitIsForInput answers false during it, even with a print job in progress.
    if (mouseDriver().buttons != 0) {
        installed.pumpEvents(IDLE_WAIT_MILLISECONDS);
    } else if (advancePrinter()) {
        // Still a wait for input, only bounded so that the print job goes on.
        boundedInputWait = true;
        installed.pumpEvents(IDLE_WAIT_MILLISECONDS);
        boundedInputWait = false;
    } else {
        installed.waitForEvent();
    }
    advancePrinter();
}

bool hostWaitIsForInput() {
    return boundedInputWait;
}

void setWaitSite(const char* site) {
    // Only the pointer is kept, so the text must outlive its use; a string literal does.
    currentWaitSite = site;
}
const char* waitSite() {
    return currentWaitSite;
}

bool hostQuitRequested() {
    return quitByHost;
}
void setHostQuitRequested(bool requested) {
    quitByHost = requested;
}

void endProgram(int exitCode) {
    // The table entry is an ordinary function pointer that cannot promise not to return, whereas
    // this function is declared [[noreturn]].
    installed.endProgram(exitCode);
    // A host's end that returned would leave the program running on.
    std::abort();
}

void sleepMilliseconds(int milliseconds) {
    // Zero and negative times skip the host call altogether, so no events are taken in through it
    // either.
    if (milliseconds > 0) {
        installed.sleepMilliseconds(milliseconds);
    }
}

} // namespace machine
