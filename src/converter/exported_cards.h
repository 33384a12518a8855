#pragma once
// The cards of a loaded address file as the export formats write them: texts
// in UTF-8, dates checked, a stable UID per card, and the relation slots
// resolved to positions in the list, with the card's whole family (every
// brother and sister of its ring, every child). The oddities that the
// program's loader accepts are warned about: a length byte above its field's
// capacity, a relation slot that names no card, an id out of place, a date
// that is no DD.MM.YYYY.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "converter/diagnostics.h"
#include "converter/outside_dates.h"

namespace converter {

// At most this many brothers and sisters, and children, are listed per card.
constexpr std::size_t LISTED_RELATIVES_LIMIT = 100;

struct ExportedCard {
    // The id as stored.
    int id = 0;
    // UTF-8 texts by field position (card_columns.h), as stored.
    std::array<std::string, CARD_FIELD_COUNT> values{};
    std::optional<CalendarDate> bornOn;
    std::optional<CalendarDate> diedOn;
    // "urn:uuid:..." from the first name, the birth name (or the name) and
    // birth date and place; cards alike in these are told apart by their order.
    std::string uid;
    // Positions in the list of the card each slot names, by RelationKind - 1;
    // -1 for an empty slot or one that names no card.
    std::array<int, 5> slots{-1, -1, -1, -1, -1};
    // Positions: the ring after this card, in ring order; the child of the
    // slot followed by its ring.
    std::vector<int> siblings;
    std::vector<int> children;
};

// The list in its order. place names the address file for the warnings.
std::vector<ExportedCard> exportedCardsOf(const CardList& cards, const SourcePlace& place,
                                          Diagnostics& diagnostics);

// "card 3 (MÜLLER, HANS)" for messages.
std::string cardLabel(int id, const std::string& name, const std::string& firstName);

} // namespace converter
