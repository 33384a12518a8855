// Cards as CSV (RFC 4180, UTF-8, one header row) and back: one row per card
// with the id, the eighteen fields under the card form's labels and the five
// relation slots under the relation buttons' labels (the id of the card the
// slot names, empty for an empty slot), so that an address file comes back
// from its CSV with the same cards and relations.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/exported_cards.h"
#include "converter/imported_card.h"

namespace converter {

// The table, rows ended CR LF; fields quoted where they hold the delimiter, a
// quote, a line break, or blanks at an end.
std::string csvOf(const std::vector<ExportedCard>& cards, char delimiter);

// Gives the rows of text (UTF-8, already checked) to sink as cards. The header
// names the columns in any order, case aside; unknown columns are warned
// about and skipped, a missing column is empty; without an ID column a row's
// id is its number. fileIndex keeps the ids of different files apart. Errors
// (an open quote, text after a closing quote, a row with another number of
// fields than the header, a header without known columns) make it false.
bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             const CardSink& sink, Diagnostics& diagnostics);
// The same, appending the cards to cards.
bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             std::vector<ImportedCard>& cards, Diagnostics& diagnostics);

// The key of the row with the id in the file of the index.
std::string csvKeyOf(int fileIndex, std::string_view id);

} // namespace converter
