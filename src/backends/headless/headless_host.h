// The headless machine: no window and no terminal. Input comes from a script
// of events; tests read pixels, palette, text cells, printer bytes and files
// back from the machine. Time is virtual: waits and sleeps cost nothing, and
// the machine's steady clock reads virtualMilliseconds.
//
// Delivery: an event scripted without a wait before it reaches the machine
// when the program next waits for input, one event per wait. An event after
// scriptWait(ms) arrives ms of virtual time after the event before it, also
// while the program sleeps; a program that waits idle for it reaches it in
// one wait, a poll bounded to a few milliseconds (a button held) in steps. When the program waits
// for input and the script has run out, the run ends with ScriptExhausted naming the wait site.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/text_console.h"

namespace headless {

// Thrown when the program ends (its exit code) and when the script runs out.
struct ProgramEnded {
    int exitCode = 0;
};
struct ScriptExhausted {
    std::string waitSite;
};

struct HeadlessOptions {
    bool display = true;
    bool pointer = true;
};

// Resets the whole machine to its power-on state (no DOS error yet, the
// printer a ready capture whose bytes the tests read back) and installs the
// headless host.
void installHeadless(const HeadlessOptions& options = {});

void scriptKey(std::uint8_t character, std::uint8_t scanCode = 0);
void scriptExtendedKey(std::uint8_t scanCode);
void scriptText(std::string_view utf8); // one event per character
void scriptMove(int x, int y);
void scriptPress(int button);
void scriptRelease(int button);
void scriptClick(int x, int y, int button = 0); // move, press, release
// Move, press and release handed over in one wait, as a window system may
// deliver them when they come quickly.
void scriptClickAtOnce(int x, int y, int button = 0);
void scriptWheel(int notches); // positive towards the user
void scriptWait(int milliseconds);
void scriptCloseWindow();

std::size_t scriptRemaining();
long long virtualMilliseconds();
bool graphicsOpen();
// The text screen as the program left it on the terminal (empty before).
const machine::TextConsoleState& keptTextScreen();
bool textScreenKept();
// The text screen rows of the kept screen as UTF-8 lines, trailing blanks cut.
std::string keptTextScreenLines();

} // namespace headless
