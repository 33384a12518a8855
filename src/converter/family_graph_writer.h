// The family of the cards as a Graphviz graph (DOT language) for dot to
// draw: one box per card (name, first name, years of birth and death),
// partners side by side joined at a point, the children of a family below
// that point, so that each generation is a row.
#pragma once
#include <string>
#include <vector>

#include "converter/exported_cards.h"

namespace converter {

// UTF-8, LF line ends. The families are those of the GEDCOM export
// (families.h).
std::string familyGraphOf(const std::vector<ExportedCard>& cards);

// Appends text (UTF-8) as the inside of a DOT string: quotes and backslashes
// escaped, line breaks as \n (which dot draws as centred lines).
void appendDotText(std::string& out, std::string_view utf8);

} // namespace converter
