/*
 * Ties a new card to its relatives by writing card ids into relation slots on both sides.
 * storeNewCard drives it: it gives the card its id, marks its slots empty, runs one link rule and
 * only then appends the card. The rules build on each other, as a further child is linked as a
 * sibling of the first and a second parent as the partner of the other. While they run, the new
 * card is not in the list, so findCard cannot reach it and its slots are set directly.
 */
#include "cards/relation_links.h"

#include "cards/sibling_ring.h"

namespace {

// The slot through which children point at this parent: "M" is a father,
// every other sex a mother.
RelationKind parentKindOf(const PersonCard& parent) {
    return parent.sex.text() == "M" ? FATHER : MOTHER;
}

// Every member of the ring, start first, gets the parent's id in its father
// or mother slot as the parent's sex says.
void setParentOfRing(const CardList& cards, CardNode* start, const PersonCard& parent) {
    // The ring is collected before the loop body runs, and only parent slots change, so the walk
    // is not disturbed.
    for (CardNode* const member : siblingRing(cards, start)) {
        member->card.setRelation(parentKindOf(parent), parent.id);
    }
}

// n as a parent of the child: the other parent's partner when that parent is
// recorded, else the parent of the child's ring.
void linkAsParent(CardList& cards, PersonCard& n, CardNode& child, RelationKind ownKind,
                  RelationKind otherKind) {
    // With the other parent recorded, linkAsPartner does the work: it takes over that parent's
    // child slot and enters n in the whole ring, choosing the slot by n's sex rather than by
    // ownKind.
    if (child.card.hasRelation(otherKind)) {
        CardNode* const otherParent = findCard(cards, child.card.relation(otherKind));
        if (otherParent != nullptr) {
            linkAsPartner(cards, n, otherParent->card);
        }
        return;
    }
    // One child is enough for the parent's slot, as the others are reached through the sibling
    // ring.
    n.setRelation(CHILD, child.card.id);
    for (CardNode* const member : siblingRing(cards, &child)) {
        member->card.setRelation(ownKind, n.id);
    }
}

} // namespace

bool relationFree(const CardList& cards, const CardNode* start, RelationKind kind) {
    if (cards.count == 0 || start == nullptr) {
        return true;
    }
    switch (kind) {
    case PARTNER:
    case FATHER:
    case MOTHER:
        return !start->card.hasRelation(kind);
    default:
        return true;
    }
}

// Overwrites the relative's partner slot without looking, so callers check relationFree beforehand
// where a partner may exist.
void linkAsPartner(CardList& cards, PersonCard& n, PersonCard& relative) {
    relative.setRelation(PARTNER, n.id);
    n.setRelation(PARTNER, relative.id);
    if (!relative.hasRelation(CHILD)) {
        return;
    }
    n.setRelation(CHILD, relative.relation(CHILD));
    CardNode* const child = findCard(cards, relative.relation(CHILD));
    if (child != nullptr) {
        setParentOfRing(cards, child, n);
    }
}

void linkAsSibling(CardList& cards, PersonCard& n, PersonCard& relative) {
    if (relative.hasRelation(FATHER)) {
        n.setRelation(FATHER, relative.relation(FATHER));
    }
    if (relative.hasRelation(MOTHER)) {
        n.setRelation(MOTHER, relative.relation(MOTHER));
    }
    // The first sibling makes a ring of two, each card pointing at the other.
    if (!relative.hasRelation(SIBLING)) {
        n.setRelation(SIBLING, relative.id);
        relative.setRelation(SIBLING, n.id);
    } else if (findCard(cards, relative.relation(SIBLING)) != nullptr) {
        // Inserts n right after the relative: with 1 -> 2 -> 1 and new card 3 beside 1, the ring
        // becomes 1 -> 3 -> 2 -> 1. n must take the old successor before the relative's slot is
        // overwritten.
        n.setRelation(SIBLING, relative.relation(SIBLING));
        relative.setRelation(SIBLING, n.id);
    }
}

void linkAsChild(CardList& cards, PersonCard& n, PersonCard& parent) {
    // A later child joins the first child's ring and copies its parent slots, so the parent's own
    // slot stays as it is.
    if (parent.hasRelation(CHILD)) {
        CardNode* const firstChild = findCard(cards, parent.relation(CHILD));
        if (firstChild != nullptr) {
            linkAsSibling(cards, n, firstChild->card);
        }
        return;
    }
    parent.setRelation(CHILD, n.id);
    n.setRelation(parentKindOf(parent), parent.id);
    if (!parent.hasRelation(PARTNER)) {
        return;
    }
    // The first child also belongs to the parent's partner, whose child slot and parent link are
    // set here.
    CardNode* const partner = findCard(cards, parent.relation(PARTNER));
    if (partner != nullptr) {
        partner->card.setRelation(CHILD, n.id);
        n.setRelation(parentKindOf(partner->card), partner->card.id);
    }
}

void linkAsFather(CardList& cards, PersonCard& n, CardNode& child) {
    linkAsParent(cards, n, child, FATHER, MOTHER);
}

void linkAsMother(CardList& cards, PersonCard& n, CardNode& child) {
    linkAsParent(cards, n, child, MOTHER, FATHER);
}

bool storeNewCard(CardList& cards, PersonCard card, RelationKind kind, CardNode* relative) {
    // The node first: linking changes the relatives, which must not point at
    // a card that then cannot be stored.
    CardNode* const node = newCardNode(card);
    if (node == nullptr) {
        return false;
    }
    card.id = static_cast<std::int16_t>(cards.count + 1);
    // A slot with the card's own id counts as empty, so the id must be set first and the slots
    // filled before any link rule tests them.
    card.fillRelations(card.id);
    if (relative != nullptr) {
        switch (kind) {
        case PARTNER:
            linkAsPartner(cards, card, relative->card);
            break;
        case SIBLING:
            linkAsSibling(cards, card, relative->card);
            break;
        case CHILD:
            linkAsChild(cards, card, relative->card);
            break;
        case FATHER:
            linkAsFather(cards, card, *relative);
            break;
        case MOTHER:
            linkAsMother(cards, card, *relative);
            break;
        case NONE:
            break;
        }
    }
    // The link rules worked on the local copy, so the node receives the finished card only now.
    node->card = card;
    appendCardNode(cards, node);
    cards.cardsSaved = false;
    cards.current = cards.last;
    return true;
}
