#pragma once
// Cards as CSV (RFC 4180, UTF-8, one header row) and back: one row per card
// with the id, the eighteen fields under the card form's labels and the five
// relation slots under the relation buttons' labels (the id of the card the
// slot names, empty for an empty slot), so that an address file comes back
// from its CSV with the same cards and relations.
#include <optional>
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

// The two halves of csvOf, appended to out: the header row, and the rows of
// the cards from first to before end (pieces made apart and put one after the
// other give the rows of all).
void appendCsvHeader(std::string& out, char delimiter);
void appendCsvRows(std::string& out, const std::vector<ExportedCard>& cards, std::size_t first,
                   std::size_t end, char delimiter);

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

// For a file read in parts side by side: its header, read as readCsv reads
// it (false, with any message, when there is none or it is refused: the
// caller then reads the whole file with readCsv), and where its rows begin.
struct CsvHeader {
    // For each cell of the header the column it holds; none for unknown ones.
    std::vector<std::optional<std::size_t>> columns;
    // The offset and the line just after the header.
    std::size_t end = 0;
    int nextLine = 1;
};
bool readCsvHeader(std::string_view text, const std::string& fileName, char delimiter,
                   CsvHeader& header, Diagnostics& diagnostics);
// The rows of a part of the file's text that begins at the start of a record
// after the header, its lines numbered after linesBefore and its rows after
// rowsBefore (a row's number is its id without an ID column). False with an
// error, which may be one of the part alone (a quote the part does not
// close): after any false the caller reads the whole file with readCsv.
bool readCsvRows(std::string_view part, int linesBefore, int rowsBefore, const CsvHeader& header,
                 const std::string& fileName, int fileIndex, char delimiter, const CardSink& sink,
                 Diagnostics& diagnostics);

// The key of the row with the id in the file of the index.
std::string csvKeyOf(int fileIndex, std::string_view id);

} // namespace converter
