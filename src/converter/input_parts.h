#pragma once
// An input read in parts side by side: the text split where a vCard or a CSV
// record begins, each part checked for UTF-8 and read into a builder of its
// own, the parts' cards, warnings, line and row numbers then joined in the
// file's order, so that the outcome is the one of reading the whole file at
// once. Where a part cannot stand alone (it ends inside a vCard or a quoted
// cell, it holds an error, its cards were not counted right), nothing is
// kept and the caller reads the whole file as ever.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "converter/card_building.h"
#include "converter/diagnostics.h"
#include "converter/text_input.h"

namespace converter {

// The starts of the parts of a vCard text: 0, then the first line beginning
// with BEGIN:VCARD from each even share of the text on, rising, and
// text.size() last. Fewer parts than asked where the shares hold no such line.
std::vector<std::size_t> vcardPartEdges(std::string_view text, std::size_t parts);

// The same for the rows of a CSV text from rowsStart (just after its header)
// on: rowsStart, then from each even share on the first line start where the
// quotes before it (from rowsStart) are even, and text.size() last.
std::vector<std::size_t> csvPartEdges(std::string_view text, std::size_t rowsStart,
                                      std::size_t parts);

enum class PartedReading {
    // The text is no UTF-8 text: fault tells why and where, nothing is read.
    FAULT,
    // Every card is in the builder and every reader's warning in diagnostics.
    READ,
    // The text is UTF-8 text, but it is to be read whole; builder and
    // diagnostics are untouched.
    WHOLE,
};

// Checks text (without its byte order mark) as findTextFault does and reads
// its cards into builder in parts (as many as partCountFor gives); cards
// tells how many were read.
PartedReading readVcardsInParts(std::string_view text, const std::string& fileName,
                                CardBuilder& builder, Diagnostics& diagnostics, TextFault& fault,
                                std::size_t& cards);
// The same for a CSV text as readCsv reads it.
PartedReading readCsvInParts(std::string_view text, const std::string& fileName, int fileIndex,
                             char delimiter, CardBuilder& builder, Diagnostics& diagnostics,
                             TextFault& fault, std::size_t& cards);

} // namespace converter
