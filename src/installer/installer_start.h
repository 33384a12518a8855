// The installer's run from start to end: its screen and palette, the menu,
// and the closing message that stays on the terminal.
#pragma once
#include "common/text_operations.h"

namespace installer {

// The DOS path, ending with a backslash, of a program directory on the host
// (the installer's own one gives installerState.sourcePath).
common::Text sourcePathOf(const std::string& hostDirectory);

// Runs the installer; the exit code is 0.
int runInstaller();

} // namespace installer
