// Cards from GEDCOM 5.5, 5.5.1 (and 7.0's lines of the same meaning): one
// ImportedCard per INDI record, its relation slots from the FAM records
// (partners from HUSB and WIFE, children, brothers and sisters from CHIL,
// father and mother of each child). The mapping is the README's.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/imported_card.h"

namespace converter {

// One line taken apart: LEVEL [@XREF@] TAG [VALUE].
struct GedcomLine {
    int level = 0;
    std::string xref;
    std::string tag;
    std::string value;
};

// False when the line is none of that form.
bool parseGedcomLine(std::string_view line, GedcomLine& parsed);

// A GEDCOM date as the card takes it: "12.05.1960" for an exact date (English
// or German month names, the Gregorian calendar escape), empty for anything
// else (approximate, partial, ranged, other calendars).
std::string gedcomCardDate(std::string_view value);

// Gives the cards of text (UTF-8, the file's set already decoded) to sink, in
// the order of their INDI records. The cards' keys are "FILE#XREF" with
// fileIndex. A file with no line of GEDCOM's form is an error.
bool readGedcom(std::string_view text, const std::string& fileName, int fileIndex,
                const CardSink& sink, Diagnostics& diagnostics);
bool readGedcom(std::string_view text, const std::string& fileName, int fileIndex,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics);

} // namespace converter
