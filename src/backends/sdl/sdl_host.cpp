#include "backends/sdl/sdl_host.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "backends/sdl/pointer_confinement.h"
#include "backends/sdl/quit_signals.h"
#include "backends/sdl/sdl_key_mapping.h"
#include "backends/sdl/sdl_presenter.h"
#include "backends/sdl/x11_event_wait.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "machine/ready_report.h"
#include "machine/video_memory.h"

namespace sdl {
namespace {

// The longest slice of a sleep between two checks of the host's events.
constexpr int SLEEP_SLICE_MILLISECONDS = 5;
// The shortest time between two checks of the host's queue by polls that do not wait.
constexpr auto POLL_INTERVAL = std::chrono::microseconds(500);
// A wait without a time limit.
constexpr int NO_TIME_LIMIT = -1;
// Where SDL's own wait serves (window systems other than X11), its longest
// slice: a quit signal does not wake it, so it is noticed after at most this.
constexpr Uint64 SDL_WAIT_SLICE_MILLISECONDS = 500;

struct SdlHostState {
    bool videoStarted = false;
    // The letter of the last control key: its text input, if any, is dropped.
    char swallowedLetter = 0;
    std::chrono::steady_clock::time_point lastLook{};
    // Where the desktop's pointer was last reported in the window.
    int pointerWindowX = std::numeric_limits<int>::min();
    int pointerWindowY = std::numeric_limits<int>::min();
};

SdlHostState state;

// The name the desktop knows the program by: its menu entry sippkart.desktop,
// whose StartupWMClass it is.
constexpr const char* DESKTOP_NAME = "sippkart";

// The desktop's own window system first; a driver whose desktop is absent is
// not tried (it would only print its complaint). KMSDRM serves a bare console.
std::string windowDrivers() {
    std::string drivers;
    if (std::getenv("DISPLAY") != nullptr) {
        drivers += "x11,";
    }
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
        drivers += "wayland,";
    }
    return drivers + "KMSDRM";
}

bool startVideo() {
    if (state.videoStarted) {
        return true;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only drivers that show a window to a person; SDL would otherwise fall
    // back to an invisible offscreen display. SDL_VIDEODRIVER still decides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, windowDrivers().c_str());
    // The window's class on X11 (both its parts) and its application id on
    // Wayland, read by SDL when video starts; else it would be the file name
    // SIPPKART.EXE, which no menu entry matches. A setting of the user's own
    // still decides.
    setenv("SDL_VIDEO_X11_WMCLASS", DESKTOP_NAME, 0);
    state.videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return state.videoStarted;
}

void stopVideo() {
    closeWindow();
    if (state.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        state.videoStarted = false;
    }
}

bool displayAvailable() {
    return startVideo();
}

// X always has a pointing device when it has a display.
bool pointerAvailable() {
    return startVideo();
}

bool openGraphics() {
    return startVideo() && openWindow();
}

void closeGraphics() {
    stopVideo();
}

void pointerMovedInWindow(int windowX, int windowY) {
    state.pointerWindowX = windowX;
    state.pointerWindowY = windowY;
    const SurfacePoint point = surfacePointOfWindow(windowX, windowY);
    machine::hostPointerMoved(point.x, point.y);
}

// SDL counts a turn away from the user as positive (or flipped by the
// desktop's natural scrolling); the machine counts notches towards the user.
void wheelTurned(const SDL_MouseWheelEvent& wheel) {
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? wheel.y : -wheel.y;
    machine::hostWheelTurned(notches);
}

// A button's place is taken as a move only where the pointer has moved: the
// pointer that a range held stays held for a click at the old place.
void buttonChanged(const SDL_MouseButtonEvent& event) {
    if (event.x != state.pointerWindowX || event.y != state.pointerWindowY) {
        pointerMovedInWindow(event.x, event.y);
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button) {
    case SDL_BUTTON_LEFT:
        machine::hostButtonChanged(0, down);
        break;
    case SDL_BUTTON_RIGHT:
        machine::hostButtonChanged(1, down);
        break;
    case SDL_BUTTON_MIDDLE:
        machine::hostButtonChanged(2, down);
        break;
    default:
        break;
    }
}

void keyPressed(const SDL_KeyboardEvent& event) {
    state.swallowedLetter = 0;
    if (switchesFullScreen(event.keysym.sym, event.keysym.mod)) {
        if (event.repeat == 0) {
            switchWindowFullScreen();
        }
        return;
    }
    const MappedKey key = mapSdlKey(event.keysym.sym, event.keysym.mod);
    if (!key.delivered) {
        return; // left to the text input that the same press sends
    }
    machine::hostKeyStroke(key.character, key.scanCode);
    if (key.swallowsText) {
        state.swallowedLetter = static_cast<char>('a' + key.character - 1);
    }
}

void textTyped(const SDL_TextInputEvent& event) {
    const char letter = state.swallowedLetter;
    state.swallowedLetter = 0;
    if (letter != 0 && event.text[0] != 0 && event.text[1] == 0 &&
        std::tolower(static_cast<unsigned char>(event.text[0])) == letter) {
        return; // already delivered as its control key
    }
    machine::hostTextTyped(event.text);
}

void windowChanged(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        requestRepaint();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        requestRepaint();
        holdDesktopPointerInRange(); // the picture has moved in the window
        break;
    default:
        break;
    }
}

void handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        machine::setHostQuitRequested(true);
        break;
    case SDL_WINDOWEVENT:
        windowChanged(event.window);
        break;
    case SDL_MOUSEMOTION:
        pointerMovedInWindow(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        buttonChanged(event.button);
        break;
    case SDL_MOUSEWHEEL:
        wheelTurned(event.wheel);
        break;
    case SDL_KEYDOWN:
        keyPressed(event.key);
        break;
    case SDL_TEXTINPUT:
        textTyped(event.text);
        break;
    default:
        break;
    }
}

// A SIGTERM or SIGHUP asks to quit, as the close button does.
void takeInQuitSignal() {
    if (takeQuitSignal()) {
        machine::setHostQuitRequested(true);
    }
}

// Waits up to waitMilliseconds (NO_TIME_LIMIT: however long it takes) for the
// first event, presenting a changed picture when its frame is due meanwhile.
// False when the time ran out or a quit signal came.
bool waitForEvent(int waitMilliseconds, SDL_Event& event) {
    const Uint64 end = waitMilliseconds < 0
                           ? std::numeric_limits<Uint64>::max()
                           : SDL_GetTicks64() + static_cast<Uint64>(waitMilliseconds);
    for (;;) {
        presentIfDue();
        if (quitSignalPending()) {
            return false;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) {
            return false;
        }
        const Uint64 presentDue = millisecondsUntilPresentDue(now);
        const Uint64 timeout = std::min(end - now, presentDue);
        // Waiting for input with the picture shown: the program is ready.
        const bool ready = (waitMilliseconds < 0 || machine::hostWaitIsForInput()) &&
                           presentDue == std::numeric_limits<Uint64>::max();
        if (!x11WaitBound()) {
            if (ready) {
                machine::reportReady();
            }
            const Uint64 slice =
                std::max<Uint64>(std::min(timeout, SDL_WAIT_SLICE_MILLISECONDS), 1);
            if (SDL_WaitEventTimeout(&event, static_cast<int>(slice)) == 1) {
                return true;
            }
            continue;
        }
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            return true;
        }
        if (ready) {
            machine::reportReady();
        }
        const bool unlimited = timeout > static_cast<Uint64>(std::numeric_limits<int>::max());
        waitForX11Input(unlimited ? NO_TIME_LIMIT : static_cast<int>(std::max<Uint64>(timeout, 1)),
                        quitSignalDescriptor());
    }
}

// Takes in what the host has, without waiting. Polls that follow one another
// within POLL_INTERVAL leave the host's queue to the next look: each look
// reads the display connection, and the programs poll in tight loops.
void takeInWithoutWaiting() {
    const auto now = std::chrono::steady_clock::now();
    if (now - state.lastLook < POLL_INTERVAL) {
        return;
    }
    state.lastLook = now;
    SDL_PumpEvents();
}

// Takes in host events; waits for the first one up to waitMilliseconds
// (NO_TIME_LIMIT: however long it takes). Without a window nothing can come
// but a signal: the wait is then a plain sleep of the idle wait at most.
void pumpEvents(int waitMilliseconds) {
    takeInQuitSignal();
    if (!state.videoStarted) {
        if (waitMilliseconds != 0) {
            const int sleep =
                waitMilliseconds < 0 ? machine::IDLE_WAIT_MILLISECONDS : waitMilliseconds;
            std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
        }
        return;
    }
    SDL_Event event;
    if (waitMilliseconds != 0) {
        if (waitForEvent(waitMilliseconds, event)) {
            handle(event);
        }
        state.lastLook = std::chrono::steady_clock::now();
    } else {
        takeInWithoutWaiting();
    }
    // The queue as SDL has taken it in; SDL_PollEvent would ask X again for each event.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        handle(event);
    }
    takeInQuitSignal();
    presentIfDue();
}

void waitForNextEvent() {
    pumpEvents(NO_TIME_LIMIT);
}

void sleepMilliseconds(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
        pumpEvents(static_cast<int>(std::min<long long>(left, SLEEP_SLICE_MILLISECONDS)));
    }
}

void showDocumentName(std::string_view codePage437Name) {
    showDocumentNameInTitle(codePage437Name);
}

[[noreturn]] void endProgram(int exitCode) {
    stopVideo();
    machine::closePrinter();
    std::fflush(stdout);
    std::exit(exitCode);
}

} // namespace

void installSdlHost(void (*keepTextScreen)(const machine::TextConsoleState& console)) {
    // The interrupt key of the terminal the program was started from does not
    // end it, as Ctrl-Break does not. SIGTERM and SIGHUP (the terminal closed)
    // ask to quit as closing the window does; SDL keeps its hands off signals.
    std::signal(SIGINT, SIG_IGN);
    installQuitSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    state = SdlHostState{};
    machine::resetVideo(); // the display's power-on palette
    machine::Host host;
    host.displayAvailable = displayAvailable;
    host.pointerAvailable = pointerAvailable;
    host.openGraphics = openGraphics;
    host.closeGraphics = closeGraphics;
    host.pumpEvents = pumpEvents;
    host.sleepMilliseconds = sleepMilliseconds;
    host.keepTextScreen = keepTextScreen;
    host.endProgram = endProgram;
    host.waitForEvent = waitForNextEvent;
    host.showDocumentName = showDocumentName;
    host.pointerRangeChanged = holdDesktopPointerInRange;
    machine::installHost(host);
}

} // namespace sdl
