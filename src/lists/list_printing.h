// Sending the printed lists and cards to the printer.
#pragma once
#include <functional>
#include <string_view>

#include "cards/person_card.h"

namespace lists {

// One line in code page 437, ended by carriage return and line feed. A
// failed write is not reported: the printout runs on.
void printLine(std::string_view line);
// The start of a printed list: an empty line, and with a current file name
// the line "DATEI: " and the name, then an empty line.
void printListHeading();
// A list's printout of the whole selection in its present order: the title
// in the status line, then, with the printer ready, the heading, each entry
// as printEntry sends it and closingEmptyLines empty lines; else
// "FEHLER: DRUCKER NICHT BEREIT". The pointer is hidden meanwhile.
void printSelection(std::string_view title,
                    const std::function<void(const cards::PersonCard&)>& printEntry,
                    int closingEmptyLines);

} // namespace lists
