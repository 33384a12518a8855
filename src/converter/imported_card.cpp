/*
 * Copies cards so that each value views the copy's own string; moving a card copies it too, as no
 * move is declared.
 */
#include "converter/imported_card.h"

namespace converter {

ImportedCard::ImportedCard(const ImportedCard& other) {
    *this = other;
}

ImportedCard& ImportedCard::operator=(const ImportedCard& other) {
    if (this == &other) {
        return *this;
    }
    place = other.place;
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        ownValues[field].assign(other.values[field]);
        // Taken only after the assign, which may reallocate the string's buffer.
        values[field] = ownValues[field];
    }
    key = other.key;
    links = other.links;
    linksAreSlots = other.linksAreSlots;
    return *this;
}

} // namespace converter
