#pragma once
// A card as read from a vCard or a CSV row, before it becomes a PersonCard:
// its field values as UTF-8 text and the links to other imported cards.
#include <array>
#include <functional>
#include <string>
#include <string_view>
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
    ImportedCard() = default;
    // A copy keeps its values in its own room: it outlives the text and the
    // reader that the values were views into.
    ImportedCard(const ImportedCard& other);
    ImportedCard& operator=(const ImportedCard& other);

    // Where the card begins in its file.
    SourcePlace place;
    // The values by field position (card_columns.h), UTF-8 as read; dates in
    // any form outside_dates.h reads, the sex as "M", "W" or a text. Views:
    // into the text read or the reader's room, as long as the reader hands
    // the card over (a sink copies what it keeps), or into ownValues. Never
    // a temporary string's: the view would outlive it.
    std::array<std::string_view, CARD_FIELD_COUNT> values{};
    // A copy's own room for its values.
    std::array<std::string, CARD_FIELD_COUNT> ownValues{};
    // What links of other cards name this card by (a vCard's UID, a CSV row's
    // file and id); empty when nothing can name it.
    std::string key;
    std::vector<ImportedLink> links;
    // The links are the card's relation slots as they stand (CSV, which
    // carries the slots themselves), not relations to rebuild slots from.
    bool linksAreSlots = false;
};

// Takes each card as a reader finishes it. The reader reads the next card
// into the same record, so a sink copies what it keeps.
using CardSink = std::function<void(const ImportedCard&)>;

// Empties the card for the next one; its texts keep their room.
inline void clearImportedCard(ImportedCard& card) {
    card.values = {};
    card.key.clear();
    card.links.clear();
    card.linksAreSlots = false;
}

} // namespace converter
