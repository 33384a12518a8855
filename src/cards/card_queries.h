// Questions asked of a card by the search and the lists.
#pragma once
#include <cstdint>
#include <string_view>

#include "cards/person_card.h"

namespace cards {

// Whether the searched text occurs in the card's name, birth name, first
// name, remark, birthplace, town or street.
bool cardMatchesSearch(const PersonCard& card, std::string_view searched);

// Which list a selection is for: every card, the cards with a telephone
// number, the cards with a birth date.
enum class ListKind { address, phone, birthday };

// The filter over the lists: up to six criteria, each empty for none, and
// whether it is switched on. Texts as the line editor gives them.
struct FilterSettings {
    bool active = false;
    common::Text namePrefix;     // at most 10 characters
    common::Text requiredSex;    // at most 1
    common::Text postcodePrefix; // at most 5 digits
    common::Text townPrefix;     // at most 10
    common::Text ageFrom;        // at most 3 digits
    common::Text ageTo;          // at most 3 digits
};

// Whether the card belongs in the list of the kind: the kind's own condition
// always; with the filter active also every criterion that is not empty. The
// ages are compared with the limits as unsigned 16-bit numbers, so a card
// born after today (a negative age) passes every lowest and fails every
// highest age. Names and places are compared byte for byte.
bool cardPassesSelection(const PersonCard& card, ListKind kind, const FilterSettings& filter,
                         std::uint16_t lowestAge, std::uint16_t highestAge);

} // namespace cards
