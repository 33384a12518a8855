// The SDL machine: the graphics surface in an SDL window scaled by a whole
// factor, mouse and keyboard from SDL. The main program's host.
#pragma once
#include "machine/text_console.h"

namespace sdl {

// Installs the SDL host. keepTextScreen writes the text screen that stays after
// the program (the terminal's); SDL itself starts only when the program first
// asks for the display. The terminal's interrupt key is switched off.
void installSdlHost(void (*keepTextScreen)(const machine::TextConsoleState& console));

} // namespace sdl
