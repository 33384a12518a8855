#pragma once
// Questions asked of a card by the search and the lists.
#include <string_view>

#include "cards/person_card.h"

// Whether the searched text occurs in the card's name, birth name, first
// name, remark, birthplace, town or street.
bool cardMatchesSearch(const PersonCard& card, std::string_view searched);
