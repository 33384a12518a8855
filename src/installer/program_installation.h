// Installing the program: the target directory is asked for (and made on
// request), then the program files are copied into it one by one with a
// progress bar, keeping their dates and times.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/text_operations.h"

namespace installer {

struct InstallSlot {
    common::Text sourceName;
    common::Text targetName;
};

constexpr int INSTALL_SLOTS = 10;
// The files to install; a slot without a source name is skipped.
extern const std::array<InstallSlot, INSTALL_SLOTS> installFileList;

inline const common::Text DEFAULT_TARGET = "C:\\ADRESSEN\\";
constexpr std::size_t COPY_BLOCK_SIZE = 16384;
constexpr std::size_t BYTES_PER_CELL = 2587;
constexpr int PROGRESS_TRACK_CELLS = 48;

// The progress cells that a block of n bytes adds: n / 2587, rounded.
int progressCellsOf(std::size_t n);

// The cells the bar shows for a count: it stops at the track's last cell.
int progressBarCells(std::uint8_t cells);

// The whole installation, from the entry screen back to the menu.
void installProgram();

// Copies every file of installFileList into installerState.targetPath, reporting each one
// that fails for 500 ms, and then flushes the target directory.
void copyProgramFiles();

// Copies installerState.sourcePath + sourceName to installerState.targetPath + targetName with its
// date and time; the target is whole or, after a failure, left as it was. Nothing is opened when
// source and target are the same directory (by text, or by the host directory they reach). On
// failure the DOS error tells why, after a wait of 1000 ms.
bool copyFile(const common::Text& sourceName, const common::Text& targetName);

// True when a directory search on the drive's root works (an empty root too).
bool driveUsable(const common::Text& drive);

} // namespace installer
