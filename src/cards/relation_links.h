// The rules that tie a new card to its relatives in a card list. Every walk
// along a sibling ring stops after at most cards.count steps, so a broken ring
// from a file cannot hang them.
#pragma once
#include "cards/card_list.h"

namespace cards {

// Whether a relative of the kind may be added to the card `start` of the
// list: always in an empty list, without a start card and for none, sibling
// and child; a partner, father or mother only while start's slot of that kind
// is empty.
bool relationFree(const CardList& cards, const CardNode* start, RelationKind kind);

// The link rules, for the new card n (not yet in the list) around a relative
// of the list. n's slots are set and the relatives' slots point at n's id.
void linkAsPartner(CardList& cards, PersonCard& n, PersonCard& relative);
void linkAsSibling(CardList& cards, PersonCard& n, PersonCard& relative);
void linkAsChild(CardList& cards, PersonCard& n, PersonCard& parent);
void linkAsFather(CardList& cards, PersonCard& n, CardNode& child);
void linkAsMother(CardList& cards, PersonCard& n, CardNode& child);

// Stores an entered card: it gets the id count + 1 and empty slots, is linked
// as the relative of the kind of `relative` (no link for none or without a
// relative), appended, and becomes current; the list is then unsaved. False
// (and the list unchanged) when the node cannot be allocated.
bool storeNewCard(CardList& cards, PersonCard card, RelationKind kind, CardNode* relative);

} // namespace cards
