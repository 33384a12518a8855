#pragma once
// Relations between cards: entering new cards alone or as relatives,
// following relations and deleting cards with their renumbering.
#include "cards/card_list.h"

// Whether a relative of the kind may be added to the current card: always in
// an empty list and for NONE, SIBLING and CHILD; a partner, father or mother
// only while the current card's slot of that kind is empty.
bool relationFree(RelationKind kind);
// The new-card command: NONE enters an independent card, the other kinds a
// relative of the current card (NONE as well while the list is empty).
void newCard(RelationKind kind);
// Makes the relative of the kind current when its card is found, and shows
// the current card; nothing at all (no redraw) when the current card's slot
// is empty or fewer than two cards are loaded.
void jumpToRelative(RelationKind kind);
// The delete command: asks, removes the current card and shows the first.
void deleteCard();

// The link rules, for the new card n (not yet in the list) around the current
// card or the given relative. Every walk along a sibling ring stops after at
// most count steps, so a broken ring from a file cannot hang the program.
void linkAsPartner(PersonCard& n, PersonCard& relative);
void linkAsSibling(PersonCard& n, PersonCard& relative);
void linkAsChild(PersonCard& n);
void linkAsFather(PersonCard& n);
void linkAsMother(PersonCard& n);

// Storing an entered card without the dialog: it gets the id count + 1 and
// empty slots, is linked as the current card's relative of the kind (none
// for NONE or without a current card), appended, and becomes current; the
// list is then unsaved. False when the node cannot be allocated.
bool storeNewCard(PersonCard card, RelationKind kind);

// Deletion without the dialog: unlinks the current card from its ring,
// removes it and renumbers the rest.
void removeCurrentCard();
