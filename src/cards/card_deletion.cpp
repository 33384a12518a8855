// Removing the current card: it leaves its sibling ring, its node goes, and
// the cards behind it move up one id so that ids stay list positions.
#include <cstdint>

#include "cards/card_deletion.h"

namespace cards {

namespace {

// Ids and slots from a file may be anything; they are ordered as unsigned
// 16-bit numbers.
bool above(std::int16_t value, std::int16_t limit) {
    return static_cast<std::uint16_t>(value) > static_cast<std::uint16_t>(limit);
}

std::int16_t oneLess(std::int16_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value) - 1U);
}

// The first card whose sibling slot holds the id (a walk along the list).
CardNode* cardBefore(const CardList& cards, std::int16_t id) {
    for (CardNode* node = cards.first; node != nullptr; node = node->next) {
        if (node->card.relation(RelationKind::sibling) == id) {
            return node;
        }
    }
    return nullptr;
}

// The parent's child slot is moved to the card.
void pointParentAt(const CardList& cards, const PersonCard& card, RelationKind parentKind) {
    if (!card.hasRelation(parentKind)) {
        return;
    }
    CardNode* const parent = findCard(cards, card.relation(parentKind));
    if (parent != nullptr) {
        parent->card.setRelation(RelationKind::child, card.id);
    }
}

// The card's predecessor in the ring skips it, and the parents hold that
// predecessor as their child, in case they held the leaving card.
void leaveSiblingRing(const CardList& cards, const PersonCard& leaving) {
    if (!leaving.hasRelation(RelationKind::sibling)) {
        return;
    }
    CardNode* const before = cardBefore(cards, leaving.id);
    if (before == nullptr) {
        return;
    }
    before->card.setRelation(RelationKind::sibling, leaving.relation(RelationKind::sibling));
    pointParentAt(cards, before->card, RelationKind::father);
    pointParentAt(cards, before->card, RelationKind::mother);
}

// Every card above the deleted id moves down one; slots naming the deleted
// card become empty, slots above it follow their cards.
void renumberAfter(const CardList& cards, std::int16_t deletedId) {
    for (CardNode* node = cards.first; node != nullptr; node = node->next) {
        PersonCard& card = node->card;
        if (above(card.id, deletedId)) {
            card.id = oneLess(card.id);
        }
        for (const RelationKind slotKind : SLOT_KINDS) {
            const std::int16_t slot = card.relation(slotKind);
            if (slot == deletedId) {
                card.setRelation(slotKind, card.id);
            } else if (above(slot, deletedId)) {
                card.setRelation(slotKind, oneLess(slot));
            }
        }
    }
}

} // namespace

void removeCard(CardList& cards, CardNode* leaving) {
    if (leaving == nullptr) {
        return;
    }
    const std::int16_t deletedId = leaving->card.id;
    leaveSiblingRing(cards, leaving->card);
    removeCardNode(cards, leaving);
    renumberAfter(cards, deletedId);
    cards.current = cards.first;
    cards.cardsSaved = false;
}

} // namespace cards
