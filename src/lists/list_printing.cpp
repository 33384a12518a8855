#include "lists/list_printing.h"

#include <string>

#include "cards/card_model_state.h"
#include "lists/list_rows.h"
#include "machine/printer.h"

void printLine(std::string_view line) {
    machine::printerWrite(std::string(line) + "\r\n");
}

void printListHeading() {
    printLine("");
    if (!cardModel.fileName.empty()) {
        printLine(Text(LINE_INDENT) + "DATEI: " + cardModel.fileName);
        printLine("");
    }
}
