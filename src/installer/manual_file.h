// The manual SIPPKART.DOC in the installer's source directory, read as lines
// of at most 80 characters for the viewer.
#pragma once
#include <string_view>
#include <vector>

#include "common/text_operations.h"

namespace installer {

constexpr std::string_view MANUAL_FILE_NAME = "SIPPKART.DOC";
constexpr int MANUAL_LINE_WIDTH = 80;

struct ManualLine {
    // Always 80 characters: blanks beyond length.
    common::Text text = common::Text(MANUAL_LINE_WIDTH, ' ');
    // How many characters came from the file, 0..80.
    int length = 0;
};

// installerState.sourcePath followed by the manual's name, cut to 79 characters.
common::Text manualPath();

// True when the manual exists; shows "FEHLER: DATEI SIPPKART.DOC FEHLT!" for
// 1500 ms and the menu again when it does not.
bool manualPresent();

// Reads the manual into installerState.manualLines, each line cut to its first 80
// characters. False only when the file is missing (after manualPresent's
// message); a manual that cannot be opened gives no lines. Reading stops
// early, keeping the lines read, when memory runs out.
bool loadManual();

} // namespace installer
