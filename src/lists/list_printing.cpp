#include "lists/list_printing.h"

#include <string>

#include "file_commands/save_and_load_commands.h"
#include "lists/list_rows.h"
#include "machine/printer.h"

void printLine(std::string_view line) {
    machine::printerWrite(std::string(line) + "\r\n");
}

void printListHeading() {
    printLine("");
    if (!currentFileName.empty()) {
        printLine(Text(LINE_INDENT) + "DATEI: " + currentFileName);
        printLine("");
    }
}
