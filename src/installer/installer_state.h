// The installer's program-wide values: where it copies from and to, the
// progress of an installation, the manual's lines and the menu's end.
#pragma once
#include <cstdint>
#include <vector>

#include "common/text_operations.h"
#include "installer/manual_file.h"

namespace installer {

// All are set anew by startInstaller.
struct InstallerState {
    // The directory of the installer's own program file, ending with a
    // backslash: the program files and the manual are read from it.
    common::Text sourcePath;
    // The directory the files go to, ending with a backslash after an entry;
    // CANCEL_MARK after Esc.
    common::Text targetPath;
    // Filled progress cells of this installation; wraps at 256.
    std::uint8_t progressCells = 0;
    // The manual's lines in file order, built anew by loadManual.
    std::vector<ManualLine> manualLines;
    // True once the last menu line was chosen.
    bool menuDone = false;
};

extern InstallerState installerState;

} // namespace installer
