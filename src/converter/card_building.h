#pragma once
// Imported cards into the card list: each value stored in its field in code
// page 437 (closest forms, capitals unless the case is kept, cut to the
// field's capacity, dates through the program's date rules), every change,
// cut or dropped date warned about once with its card; the cards appended
// with the ids after the list's last, and their links turned into relation
// slots among them.
#include <vector>

#include "cards/card_list.h"
#include "converter/diagnostics.h"
#include "converter/imported_card.h"

namespace converter {

// The most cards an address file can number with its 16-bit ids.
constexpr int ID_LIMIT = 32767;

struct BuildOptions {
    bool keepCase = false;
};

// Appends the cards to list; false (list unchanged) with an error when the
// ids would pass ID_LIMIT or memory runs out.
bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         CardList& list, Diagnostics& diagnostics);

} // namespace converter
