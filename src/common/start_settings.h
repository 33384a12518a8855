// The settings the program starts with: its start directory and delay factor.
#pragma once
#include <cstdint>

#include "common/text_operations.h"

namespace common {

// Both are set once at start from the command line and kept for the whole run.
struct StartSettings {
    // The directory the program file was started from, as a DOS path ending
    // in a backslash. A program's own files are looked up there.
    Text startDirectory;
    // Multiplier of pause, 0..9.
    std::uint8_t delayFactor = 0;
};

extern StartSettings startSettings;

} // namespace common
