#include "installer/manual_printing.h"

#include "common/dos_services.h"
#include "installer/installer_screen.h"
#include "installer/manual_file.h"
#include "installer/text_line_editor.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/printer.h"
#include "machine/text_files.h"

namespace installer {

namespace {

constexpr int MESSAGE_MILLISECONDS = 1500;
constexpr std::uint8_t ESCAPE_CHARACTER = 27;
constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view MARGIN = "    ";

void reportPrinterNotReady() {
    showTextStatus("FEHLER: DRUCKER NICHT BEREIT");
    machine::sleepMilliseconds(MESSAGE_MILLISECONDS);
}

// The margin, the whole rest of the line however long, and a line end.
common::Text printedLine(machine::TextFile& file) {
    common::Text line(MARGIN);
    while (!machine::endOfTextLine(file)) {
        line += static_cast<char>(machine::readTextCharacter(file));
    }
    machine::skipTextLine(file);
    return line + common::Text(LINE_END);
}

// A key typed meanwhile is read; true when it was Esc.
bool escapeTyped() {
    return machine::keyWaitingNow() && machine::readKey() == ESCAPE_CHARACTER;
}

// Prints the lines until the end, an Esc, or a failed write (false).
bool printLines(machine::TextFile& file) {
    bool stop = false;
    while (!machine::endOfTextFile(file) && !stop) {
        stop = escapeTyped();
        if (!machine::printerWrite(printedLine(file))) {
            return false;
        }
    }
    return true;
}

void printOpenManual(machine::TextFile& file) {
    if (!machine::printerWrite(LINE_END) || !printLines(file)) {
        reportPrinterNotReady();
    }
}

} // namespace

void showPrinterFailure() {
    if (machine::printerTakeFailure()) {
        showTextStatus("FEHLER: DRUCKER NICHT BEREIT");
    }
}

void printManual() {
    if (!manualPresent()) {
        return;
    }
    if (!common::printerReady()) {
        reportPrinterNotReady();
        drawMenu();
        return;
    }
    machine::TextFile file;
    if (machine::openTextFile(file, manualPath())) {
        printOpenManual(file);
        machine::closeTextFile(file);
    }
    drawMenu();
}

} // namespace installer
