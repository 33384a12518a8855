/*
 * Asks for the target directory, copies the listed files into it and makes it the current
 * directory. installProgram repeats takeTargetEntry until installerState.targetPath holds a usable
 * directory or the cancel mark; copyProgramFiles then sends each filled slot through copyFile,
 * copyBetween and copyOpenFiles down to copyBlocks. The paths and the progress count are shared
 * through installerState, so sourcePath has to be set before the entry screen is drawn. Failures
 * travel up as false, with the reason left in the DOS error.
 */
#include "installer/program_installation.h"

#include <algorithm>
#include <cmath>

#include "common/dos_services.h"
#include "installer/installer_screen.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/screen_areas.h"
#include "installer/text_line_editor.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"

using common::Text;

namespace installer {

// Five of the ten slots are filled; the others are value-initialised to empty names, which
// copyProgramFiles skips.
const std::array<InstallSlot, INSTALL_SLOTS> installFileList = {{
    {"SIPPKART.EXE", "SIPPKART.EXE"},
    {"SIPPKART.ICN", "SIPPKART.ICN"},
    {"SIPPKART.DOC", "SIPPKART.DOC"},
    {"WANDLER.EXE", "WANDLER.EXE"},
    {"HINWEISE.TXT", "HINWEISE.TXT"},
}};

namespace {

constexpr std::size_t DOS_PATH_LIMIT = 79;
constexpr int FIELD_BACKGROUND = 4;
constexpr int FIELD_COLOUR = 3;
constexpr int FIELD_WIDTH = 35;
// The field's box covers columns 16 to 50 and input starts at 17, so 30 characters and the
// editor's trailing blank end at column 47, inside the box.
constexpr int TARGET_LENGTH = 30;
// These are screen coordinates laid over the track that drawEntryScreen writes at 3, 7 of
// INNER_AREA: 14 + 3 - 1 = 16 and 8 + 7 - 1 = 14. Moving one means moving the other.
constexpr TextArea PROGRESS_BAR{16, 14, 78, 14};
constexpr char TRACK_CHARACTER = '\xB1';
constexpr char FILLED_CHARACTER = '\xB2';
constexpr int FAILED_COPY_MILLISECONDS = 1000;
constexpr int COPY_ERROR_MILLISECONDS = 500;
constexpr int PATH_ERROR_MILLISECONDS = 1500;
constexpr const char* PATH_PROMPT = "PFAD EINGEBEN oder [ESC]";

void writeAt(int column, int row, const Text& text) {
    machine::goToText(column, row);
    machine::writeConsoleText(text);
}

void drawEntryScreen() {
    useTextArea(INNER_AREA);
    machine::setTextBackground(7);
    machine::setTextColour(0);
    machine::clearTextWindow();
    writeAt(3, 3, "QUELL PFAD");
    writeAt(3, 5, "ZIEL  PFAD");
    machine::setTextBackground(FIELD_BACKGROUND);
    machine::setTextColour(FIELD_COLOUR);
    writeAt(16, 3, Text(FIELD_WIDTH, ' '));
    writeAt(16, 5, Text(FIELD_WIDTH, ' '));
    writeAt(3, 7, Text(PROGRESS_TRACK_CELLS, TRACK_CHARACTER));
    writeAt(17, 3, installerState.sourcePath);
}

// True when the user wants the missing target and it could be made; a
// failure is shown for a while, so that it can be read.
bool targetMadeOnRequest() {
    if (!askYesNoText("VERZEICHNIS NEU ANLEGEN")) {
        return false;
    }
    if (common::makePath(installerState.targetPath)) {
        return true;
    }
    showTextStatus(common::DosErrorText());
    machine::sleepMilliseconds(PATH_ERROR_MILLISECONDS);
    return false;
}

// One entry of the target; done when it names a usable directory or was
// cancelled.
bool takeTargetEntry() {
    // Set again for every entry, because status messages and the J/N question leave their own
    // colours behind.
    machine::setTextBackground(FIELD_BACKGROUND);
    machine::setTextColour(FIELD_COLOUR);
    machine::goToText(17, 5);
    installerState.targetPath = editLineText(TARGET_LENGTH, common::FieldType::any, DEFAULT_TARGET);
    if (installerState.targetPath.empty()) {
        installerState.targetPath = DEFAULT_TARGET;
    }
    // Tested before the path is touched: a backslash added to the mark would hide the cancel from
    // installProgram.
    if (installerState.targetPath == common::CANCEL_MARK) {
        return true;
    }
    if (!driveUsable(installerState.targetPath.substr(0, 2))) {
        return false;
    }
    if (installerState.targetPath.back() != '\\') {
        installerState.targetPath += '\\';
    }
    if (common::directoryExists(installerState.targetPath)) {
        return true;
    }
    const bool made = targetMadeOnRequest();
    showTextStatus(PATH_PROMPT);
    return made;
}

// The target becomes the current drive and directory (C:\ADRESSEN).
void enterTargetDirectory() {
    if (!common::directoryExists(installerState.targetPath)) {
        return;
    }
    const bool root = installerState.targetPath.size() <= 3;
    machine::setCurrentDirectory(
        root ? installerState.targetPath
             : installerState.targetPath.substr(0, installerState.targetPath.size() - 1));
}

// Redraws the bar from its first cell in the colours that showTextStatus left, and leaves
// PROGRESS_BAR as the window; the next status message restores INNER_AREA.
void drawProgressBar() {
    useTextArea(PROGRESS_BAR);
    for (int i = 1; i <= progressBarCells(installerState.progressCells); ++i) {
        machine::goToText(i, 1);
        machine::writeTextCharacter(static_cast<std::uint8_t>(FILLED_CHARACTER));
    }
    // Lets the host show the bar while the copy goes on.
    machine::pollHost();
}

bool sameDirectory(const Text& a, const Text& b) {
    return a == b || machine::sameDirectoryEntry(a, b);
}

// Copies block by block; false on a failed read or a short write.
bool copyBlocks(int source, int target) {
    Text block(COPY_BLOCK_SIZE, '\0');
    std::size_t n = 0;
    std::size_t m = 0;
    // A 40000-byte file, read in full blocks, gives 16384, 16384, 7232 and 0 bytes, adding 6, 6, 3
    // and 0 cells. The read of 0 bytes ends the loop as success; a short write leaves m below n
    // and ends it as failure.
    do {
        if (!machine::readFile(source, block.data(), block.size(), n)) {
            return false;
        }
        if (!machine::writeFile(target, std::string_view(block).substr(0, n), m)) {
            m = 0;
        }
        // The count runs on from file to file; installProgram zeroes it once before the first.
        installerState.progressCells =
            static_cast<std::uint8_t>(installerState.progressCells + progressCellsOf(n));
        drawProgressBar();
    } while (n != 0 && m == n);
    return m == n;
}

// Copies between open files; the target is completed only when all went well.
bool copyOpenFiles(int source, int target) {
    machine::DosFileTime time;
    const bool timed = machine::getFileTime(source, time);
    if (!copyBlocks(source, target)) {
        machine::discardFile(target);
        return false;
    }
    if (timed) {
        // Set after the last write, which would otherwise stamp the file with the present time.
        machine::setFileTime(target, time);
    }
    // The host needs this to run the installed program, which DOS did not.
    machine::copyFilePermissions(source, target);
    return machine::closeFile(target);
}

bool copyBetween(const Text& sourceName, const Text& targetName) {
    if (sameDirectory(installerState.targetPath, installerState.sourcePath)) {
        // Copying a file onto itself would empty it: nothing is opened.
        machine::setDosLastError(machine::DOS_ACCESS_DENIED);
        return false;
    }
    const Text source = (installerState.sourcePath + sourceName).substr(0, DOS_PATH_LIMIT);
    const Text target = (installerState.targetPath + targetName).substr(0, DOS_PATH_LIMIT);
    const int sourceHandle = machine::openFileForReading(source);
    if (sourceHandle == machine::NO_FILE) {
        return false;
    }
    const int targetHandle = machine::createFileCopy(target);
    if (targetHandle == machine::NO_FILE) {
        machine::closeFile(sourceHandle);
        return false;
    }
    const bool copied = copyOpenFiles(sourceHandle, targetHandle);
    machine::closeFile(sourceHandle);
    return copied;
}

} // namespace

int progressCellsOf(std::size_t n) {
    // The division is done in double so that it can round: 7232 bytes give 2.8 and so 3 cells,
    // where integer division would give 2.
    return static_cast<int>(std::lround(static_cast<double>(n) / BYTES_PER_CELL));
}

int progressBarCells(std::uint8_t cells) {
    return std::min<int>(cells, PROGRESS_TRACK_CELLS);
}

void copyProgramFiles() {
    for (const InstallSlot& slot : installFileList) {
        if (slot.sourceName.empty()) {
            continue;
        }
        // A failed file does not stop the others. Its SCHREIBE line stands for 1000 ms inside
        // copyFile, then the error text for 500 ms.
        if (!copyFile(slot.sourceName, slot.targetName)) {
            showTextStatus(common::DosErrorText());
            machine::sleepMilliseconds(COPY_ERROR_MILLISECONDS);
        }
    }
    // The directory once for all files: each file is whole or absent
    // already, and once the menu is back they are all on the disk.
    machine::flushDirectory(installerState.targetPath);
}

void installProgram() {
    machine::setScreenName("install");
    installerState.progressCells = 0;
    drawEntryScreen();
    showTextStatus(PATH_PROMPT);
    while (!takeTargetEntry()) {
    }
    if (installerState.targetPath != common::CANCEL_MARK) {
        copyProgramFiles();
        enterTargetDirectory();
    }
    drawMenu();
}

bool copyFile(const Text& sourceName, const Text& targetName) {
    showTextStatus("SCHREIBE " + targetName + " ..");
    const bool ok = copyBetween(sourceName, targetName);
    if (!ok) {
        machine::sleepMilliseconds(FAILED_COPY_MILLISECONDS);
    }
    return ok;
}

bool driveUsable(const Text& drive) {
    if (common::pathExists(drive + "\\*.*", machine::DOS_ATTRIBUTE_ANY)) {
        return true;
    }
    return machine::dosLastError() == machine::DOS_NO_MORE_FILES;
}

} // namespace installer
