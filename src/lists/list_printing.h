// Sending the printed lists and cards to the printer.
#pragma once
#include <string_view>

// One line in code page 437, ended by carriage return and line feed. A
// failed write is not reported: the printout runs on.
void printLine(std::string_view line);
// The start of a printed list: an empty line, and with a current file name
// the line "DATEI: " and the name, then an empty line.
void printListHeading();
