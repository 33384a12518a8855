// Removing a card from its list with the renumbering that keeps ids equal to
// list positions.
#pragma once
#include "cards/card_list.h"

namespace cards {

// Unlinks the card (a node of the list, or none for nothing) from its sibling
// ring, frees it and moves every card behind it up one id; slots naming it
// become empty, slots behind it follow their cards. The first card becomes
// current and the list is unsaved.
void removeCard(CardList& cards, CardNode* leaving);

} // namespace cards
