// Walking a ring of brothers and sisters.
#pragma once
#include <vector>

#include "cards/card_list.h"

namespace cards {

// The members of the sibling ring that starts at `start` (a card of the list),
// start first, in the order of the sibling slots. The walk stops when a slot
// is empty, names no card or leads back to start's id, and after at most
// cards.count members (at least start), so a ring from a file that does not
// close cannot hang it.
std::vector<CardNode*> siblingRing(const CardList& cards, CardNode* start);

} // namespace cards
