/*
 * Finds the manual beside the installer and reads it into installerState.manualLines for the
 * viewer. loadManual empties the list before it checks for the file, so a failed load leaves no
 * old lines behind; printing uses only the path and the presence check.
 */
#include "installer/manual_file.h"

#include "common/dos_services.h"
#include "installer/installer_screen.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/text_line_editor.h"
#include "machine/dos_files.h"
#include "machine/free_memory.h"
#include "machine/host.h"
#include "machine/text_files.h"

namespace installer {

namespace {

constexpr std::size_t DOS_PATH_LIMIT = 79;
constexpr int MESSAGE_MILLISECONDS = 1500;

// An empty line gives length 0 and 80 blanks.
ManualLine readManualLine(machine::TextFile& file) {
    ManualLine line;
    while (line.length < MANUAL_LINE_WIDTH && !machine::endOfTextLine(file)) {
        line.text[line.length] = static_cast<char>(machine::readTextCharacter(file));
        ++line.length;
    }
    // Drops the rest of the line and its end. Without this, the last 20 characters of a
    // 100-character line would come back as a line of their own.
    machine::skipTextLine(file);
    return line;
}

} // namespace

common::Text manualPath() {
    return (installerState.sourcePath + common::Text(MANUAL_FILE_NAME)).substr(0, DOS_PATH_LIMIT);
}

bool manualPresent() {
    if (common::pathExists(manualPath(), machine::DOS_ATTRIBUTE_ANY)) {
        return true;
    }
    showTextStatus("FEHLER: DATEI " + common::Text(MANUAL_FILE_NAME) + " FEHLT!");
    machine::sleepMilliseconds(MESSAGE_MILLISECONDS);
    drawMenu();
    return false;
}

bool loadManual() {
    installerState.manualLines.clear();
    if (!manualPresent()) {
        return false;
    }
    machine::TextFile file;
    if (!machine::openTextFile(file, manualPath())) {
        return true;
    }
    while (!machine::endOfTextFile(file) && machine::memoryAvailable(sizeof(ManualLine))) {
        installerState.manualLines.push_back(readManualLine(file));
    }
    machine::closeTextFile(file);
    return true;
}

} // namespace installer
