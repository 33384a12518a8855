#include "machine/host.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace machine {
// Ends a printout that waits for the program to ask for input again.
void printerEndPrintout();
} // namespace machine

namespace machine {
namespace {

bool noDevice() {
    return false;
}
void noWindowClosed() {}
void pumpNothing(int waitMilliseconds) {
    if (waitMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds));
    }
}
void plainSleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
void keepNothing(const TextConsoleState&) {}
[[noreturn]] void plainExit(int exitCode) {
    std::exit(exitCode);
}

Host dummyHost() {
    Host host;
    host.displayAvailable = noDevice;
    host.pointerAvailable = noDevice;
    host.openGraphics = noDevice;
    host.closeGraphics = noWindowClosed;
    host.pumpEvents = pumpNothing;
    host.sleepMilliseconds = plainSleep;
    host.keepTextScreen = keepNothing;
    host.endProgram = plainExit;
    return host;
}

Host installed = dummyHost();
const char* currentWaitSite = "(unnamed)";
bool quitByHost = false;

} // namespace

void installHost(const Host& host) {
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
    if (host.keepTextScreen != nullptr) {
        installed.keepTextScreen = host.keepTextScreen;
    }
    if (host.endProgram != nullptr) {
        installed.endProgram = host.endProgram;
    }
    quitByHost = false;
}

const Host& currentHost() {
    return installed;
}

void pollHost() {
    installed.pumpEvents(0);
}

void waitForHost() {
    printerEndPrintout();
    installed.pumpEvents(IDLE_WAIT_MILLISECONDS);
}

void setWaitSite(const char* site) {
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
    installed.endProgram(exitCode);
}

void sleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) {
        installed.sleepMilliseconds(milliseconds);
    }
}

} // namespace machine
