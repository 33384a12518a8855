// The texts of the lists and printouts, built from a card: pure rules,
// without drawing or printing.
#pragma once
#include <vector>

#include "cards/card_queries.h"
#include "cards/person_card.h"

namespace lists {

constexpr std::size_t ADDRESS_ROW_WIDTH = 154;
constexpr std::size_t PERSON_ROW_WIDTH = 53;
constexpr std::size_t ADDRESS_PRINT_WIDTH = 79;
constexpr std::size_t PERSON_PRINT_WIDTH = 80;
// Eight blanks before the printed headings and card lines.
inline constexpr std::string_view LINE_INDENT = "        ";

// The address list's row: name, first name, street, postcode, town,
// telephone, birth date and profession in their columns.
common::Text addressRow(const cards::PersonCard& card);
// The two printed lines of an address-list entry, 79 characters each.
std::vector<common::Text> addressPrintLines(const cards::PersonCard& card);
// The telephone or birthday list's row on screen.
common::Text personRow(cards::ListKind kind, const cards::PersonCard& card);
// Its printed line, 80 characters.
common::Text personPrintLine(cards::ListKind kind, const cards::PersonCard& card);
// The lines of a printed card, without their line ends.
std::vector<common::Text> cardPrintLines(const cards::PersonCard& card);

} // namespace lists
