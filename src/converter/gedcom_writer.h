// Cards as GEDCOM 5.5.1 (UTF-8, lineage-linked) for genealogy programs: an
// INDI record per card and FAM records from the partner and parent slots,
// brothers and sisters without recorded parents as a family of children only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "converter/exported_cards.h"

namespace converter {

// Longest line, in octets without the line end; longer values continue on
// CONC lines (never split inside a UTF-8 character or beside a blank), line
// breaks on CONT lines.
constexpr std::size_t GEDCOM_LINE_LIMIT = 255;

std::string gedcomOf(const std::vector<ExportedCard>& cards);

// Appends "level TAG value" with its CONC and CONT lines, ended CR LF.
void appendGedcomLine(std::string& out, int level, std::string_view tag, std::string_view value);

} // namespace converter
