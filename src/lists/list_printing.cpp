/*
 * Sends text to the printer line by line and prints a whole selection, testing the printer once
 * before the heading and leaving each entry's layout to the callback.
 */
#include "lists/list_printing.h"

#include <string>

#include "cards/card_model_state.h"
#include "common/dos_services.h"
#include "common/pause.h"
#include "lists/list_rows.h"
#include "lists/list_state.h"
#include "lists/selection.h"
#include "machine/printer.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace lists {

void printLine(std::string_view line) {
    machine::printerWrite(std::string(line) + "\r\n");
}

void printListHeading() {
    printLine("");
    if (!cards::cardModel.fileName.empty()) {
        printLine(common::Text(LINE_INDENT) + "DATEI: " + cards::cardModel.fileName);
        printLine("");
    }
}

void printSelection(std::string_view title,
                    const std::function<void(const cards::PersonCard&)>& printEntry,
                    int closingEmptyLines) {
    toolkit::hidePointer();
    widgets::showStatus(title);
    if (!common::printerReady()) {
        widgets::showStatus("FEHLER: DRUCKER NICHT BEREIT");
    } else {
        printListHeading();
        // Only the first selectedCount entries belong to the selection. An empty selection still
        // prints the heading and the closing empty lines.
        for (int entry = 0; entry < listState.selection.selectedCount; ++entry) {
            printEntry(listState.selection.entries[static_cast<std::size_t>(entry)]->card);
        }
        for (int line = 0; line < closingEmptyLines; ++line) {
            printLine("");
        }
    }
    // Runs after a printout and after the error alike, with the pointer still hidden.
    common::pause(90);
    toolkit::showPointer();
}

} // namespace lists
