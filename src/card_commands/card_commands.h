// The card commands of the icon bar and the relation buttons: entering a new
// card alone or as a relative, following a relation, deleting a card.
#pragma once
#include "cards/person_card.h"

namespace card_commands {

// The new-card command: RelationKind::none enters an independent card, the other kinds a
// relative of the current card (none as well while the list is empty).
void newCard(cards::RelationKind kind);
// Makes the relative of the kind current when its card is found, and shows
// the current card; nothing at all (no redraw) when the current card's slot
// is empty or fewer than two cards are loaded.
void jumpToRelative(cards::RelationKind kind);
// The delete command: asks, removes the current card and shows the first.
void deleteCard();

} // namespace card_commands
