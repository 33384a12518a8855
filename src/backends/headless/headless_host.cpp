/*
 * Runs the program against a scripted queue of input events and a clock that moves only when the
 * program waits or sleeps. installHeadless resets the machine and hands it the callbacks; the
 * script functions then queue closures, which pump and sleepVirtually deliver into the machine's
 * keyboard, mouse and quit state. Everything shares the one state object, so installing again
 * discards any script still queued, and events must be scripted after installing. A run ends by
 * exception: ProgramEnded when the program finishes, ScriptExhausted when it waits with nothing
 * left to deliver.
 */
#include "backends/headless/headless_host.h"

#include <deque>
#include <functional>
#include <limits>

#include "machine/clock.h"
#include "machine/code_page_437.h"
#include "machine/document_name.h"
#include "machine/dos_errors.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "machine/ready_report.h"
#include "machine/video_memory.h"

namespace headless {
namespace {

struct ScriptEvent {
    std::function<void()> deliver;
    long long delayMilliseconds = 0; // after the previous event; 0: at the next wait
};

struct HeadlessState {
    HeadlessOptions options;
    std::deque<ScriptEvent> script;
    // Collected by scriptWait and used up by the next event added: waits of 100 and 50 delay that
    // event by 150.
    long long pendingDelay = 0;
    long long now = 0;
    long long lastDelivery = 0;
    bool graphics = false;
    bool textKept = false;
    machine::TextConsoleState keptScreen;
};

HeadlessState state;

void add(std::function<void()> deliver) {
    state.script.push_back({std::move(deliver), state.pendingDelay});
    state.pendingDelay = 0;
}

bool frontIsTimed() {
    return !state.script.empty() && state.script.front().delayMilliseconds > 0;
}

// Needs a non-empty script; callers check frontIsTimed first.
long long frontDueAt() {
    return state.lastDelivery + state.script.front().delayMilliseconds;
}

// The event leaves the queue before it runs, so its closure may safely find the queue changed. The
// next delay counts from the moment of this delivery, not from when the event was due.
void deliverFront() {
    ScriptEvent event = std::move(state.script.front());
    state.script.pop_front();
    state.lastDelivery = state.now;
    event.deliver();
}

// Stops at the first untimed event, which holds back the timed ones behind it until a wait
// delivers it.
void deliverDueTimedEvents() {
    while (frontIsTimed() && frontDueAt() <= state.now) {
        deliverFront();
    }
}

void pump(int waitMilliseconds) {
    deliverDueTimedEvents();
    // A wait of 0 is a mere poll: it receives timed events that are due, but neither takes an
    // untimed one nor ends the run.
    if (waitMilliseconds <= 0) {
        return;
    }
    if (state.script.empty()) {
        throw ScriptExhausted{machine::waitSite()};
    }
    if (!frontIsTimed()) {
        deliverFront();
        return;
    }
    // The clock advances by the shorter of the two spans. With an event due in 100 ms, polls of 5
    // ms reach it in 20 calls, while waitForNextEvent gets there in one.
    const long long step = std::min<long long>(waitMilliseconds, frontDueAt() - state.now);
    state.now += step;
    deliverDueTimedEvents();
}

// The wait for the next event: virtual time runs on to it at once. Nothing
// waits to be shown, so the program is ready, as a window's host reports it.
void waitForNextEvent() {
    machine::reportReady();
    pump(std::numeric_limits<int>::max());
}

// Delivers timed events at their own moments within the sleep: from 0, a sleep of 100 with delays
// of 30 and 50 delivers at 30 and 80 and ends at 100. The maximum keeps an overdue event from
// turning the clock back.
void sleepVirtually(int milliseconds) {
    const long long end = state.now + milliseconds;
    while (frontIsTimed() && frontDueAt() <= end) {
        state.now = std::max(state.now, frontDueAt());
        deliverFront();
    }
    state.now = end;
}

long long virtualClock() {
    return state.now;
}

bool hasDisplay() {
    return state.options.display;
}
bool hasPointer() {
    return state.options.pointer;
}
bool openGraphics() {
    state.graphics = state.options.display;
    return state.graphics;
}
void closeGraphics() {
    state.graphics = false;
}
void keepTextScreen(const machine::TextConsoleState& console) {
    state.keptScreen = console;
    state.textKept = true;
}
[[noreturn]] void endProgram(int exitCode) {
    // The callback must not return, so the exception unwinds the program back to the test.
    throw ProgramEnded{exitCode};
}

} // namespace

void installHeadless(const HeadlessOptions& options) {
    state = HeadlessState{};
    state.options = options;
    machine::resetVideo();
    machine::mouseDriver() = machine::MouseDriverState{};
    machine::mouseDriver().installed = options.pointer;
    machine::keyboard() = machine::KeyboardState{};
    machine::resetTextConsole();
    machine::setDosLastError(machine::DOS_NO_ERROR);
    machine::usePrinterCapture(true);
    // A fixed day keeps results from depending on the real date.
    machine::fixToday({22, 12, 2026});
    machine::setWaitSite("(unnamed)");
    machine::startReadyReport(""); // off, on the main screen
    machine::Host host;
    host.displayAvailable = hasDisplay;
    host.pointerAvailable = hasPointer;
    host.openGraphics = openGraphics;
    host.closeGraphics = closeGraphics;
    host.pumpEvents = pump;
    host.sleepMilliseconds = sleepVirtually;
    host.clockMilliseconds = virtualClock;
    host.keepTextScreen = keepTextScreen;
    host.endProgram = endProgram;
    host.waitForEvent = waitForNextEvent;
    machine::installHost(host);
    machine::setDocumentName("");
}

void scriptKey(std::uint8_t character, std::uint8_t scanCode) {
    add([=] { machine::hostKeyStroke(character, scanCode); });
}

void scriptExtendedKey(std::uint8_t scanCode) {
    scriptKey(0, scanCode);
}

// Each character is cut out by its UTF-8 length, so one of two bytes is still one event. A wait
// scripted before the text delays only its first character.
void scriptText(std::string_view utf8) {
    std::size_t position = 0;
    while (position < utf8.size()) {
        const std::size_t start = position;
        machine::nextUtf8(utf8, position);
        // An owned copy, because the caller's text may be gone by the time the event is delivered.
        std::string character(utf8.substr(start, position - start));
        add([character] { machine::hostTextTyped(character); });
    }
}

void scriptMove(int x, int y) {
    add([=] { machine::hostPointerMoved(x, y); });
}

void scriptPress(int button) {
    add([=] { machine::hostButtonChanged(button, true); });
}

void scriptRelease(int button) {
    add([=] { machine::hostButtonChanged(button, false); });
}

void scriptClickAtOnce(int x, int y, int button) {
    add([=] {
        machine::hostPointerMoved(x, y);
        machine::hostButtonChanged(button, true);
        machine::hostButtonChanged(button, false);
    });
}

void scriptWheel(int notches) {
    add([notches] { machine::hostWheelTurned(notches); });
}

// Three separate events, so untimed they take three waits; a pending delay applies to the move
// alone.
void scriptClick(int x, int y, int button) {
    scriptMove(x, y);
    scriptPress(button);
    scriptRelease(button);
}

void scriptWait(int milliseconds) {
    state.pendingDelay += milliseconds;
}

void scriptCloseWindow() {
    add([] { machine::setHostQuitRequested(true); });
}

std::size_t scriptRemaining() {
    return state.script.size();
}
long long virtualMilliseconds() {
    return state.now;
}
bool graphicsOpen() {
    return state.graphics;
}
const machine::TextConsoleState& keptTextScreen() {
    return state.keptScreen;
}
bool textScreenKept() {
    return state.textKept;
}

std::string keptTextScreenLines() {
    std::string lines;
    for (int row = 1; row <= machine::TEXT_ROWS; ++row) {
        std::string line;
        for (int column = 1; column <= machine::TEXT_COLUMNS; ++column) {
            line += static_cast<char>(state.keptScreen.cell(column, row).character);
        }
        // On an all-blank row the search returns npos, and npos + 1 wraps to 0, so the whole row
        // is erased and an empty line remains.
        line.erase(line.find_last_not_of(' ') + 1);
        lines += machine::cp437ToUtf8(line) + "\n";
    }
    return lines;
}

} // namespace headless
