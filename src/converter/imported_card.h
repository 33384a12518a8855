// A card as read from a vCard or a CSV row, before it becomes a PersonCard:
// its field values as UTF-8 text and the links to other imported cards.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cards/card_fields.h"
#include "converter/diagnostics.h"

namespace converter {

// A link to another imported card. The first five equal RelationKind; PARENT
// is a father or a mother, told apart by the parent's sex.
enum class LinkKind : int {
    PARTNER = 1,
    SIBLING = 2,
    CHILD = 3,
    FATHER = 4,
    MOTHER = 5,
    PARENT = 6
};

struct ImportedLink {
    LinkKind kind = LinkKind::PARTNER;
    // The key of the card it points at (see ImportedCard::key).
    std::string target;
};

struct ImportedCard {
    // Where the card begins in its file.
    SourcePlace place;
    // The values by field position (card_columns.h), UTF-8 as read; dates in
    // any form outside_dates.h reads, the sex as "M", "W" or a text.
    std::array<std::string, cards::CARD_FIELD_COUNT> values;
    // What links of other cards name this card by (a vCard's UID, a CSV row's
    // file and id); empty when nothing can name it.
    std::string key;
    std::vector<ImportedLink> links;
    // The links are the card's relation slots as they stand (CSV, which
    // carries the slots themselves), not relations to rebuild slots from.
    bool linksAreSlots = false;
};

// Takes each card as a reader finishes it.
using CardSink = std::function<void(const ImportedCard&)>;

} // namespace converter
