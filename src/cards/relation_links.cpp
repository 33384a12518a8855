/*
 * Adds a new card to the list and ties it into the family of the card it was entered for.
 * storeNewCard sets the id and marks all slots empty, then one of the linkAs functions fills slots
 * on both sides, partly by calling each other. Relations are ids looked up with findCard, and
 * siblings form a ring. The new card is appended only after linking, so lookups and ring walks
 * meanwhile do not meet it.
 */
#include "cards/relation_links.h"

#include "cards/sibling_ring.h"

namespace cards {

namespace {

// The slot through which children point at this parent: "M" is a father,
// every other sex a mother.
RelationKind parentKindOf(const PersonCard& parent) {
    return parent.sex.text() == "M" ? RelationKind::father : RelationKind::mother;
}

// Every member of the ring, start first, gets the parent's id in its father
// or mother slot as the parent's sex says.
void setParentOfRing(const CardList& cards, CardNode* start, const PersonCard& parent) {
    for (CardNode* const member : siblingRing(cards, start)) {
        member->card.setRelation(parentKindOf(parent), parent.id);
    }
}

// n as a parent of the child: the other parent's partner when that parent is
// recorded, else the parent of the child's ring.
void linkAsParent(CardList& cards, PersonCard& n, CardNode& child, RelationKind ownKind,
                  RelationKind otherKind) {
    // With the other parent recorded, linkAsPartner does the whole work, including the children's
    // slots. It picks the slot by the sex of n, not by ownKind, so n must already carry "M" for a
    // father and another sex for a mother. If the other parent's card is not found, nothing is
    // linked.
    if (child.card.hasRelation(otherKind)) {
        CardNode* const otherParent = findCard(cards, child.card.relation(otherKind));
        if (otherParent != nullptr) {
            linkAsPartner(cards, n, otherParent->card);
        }
        return;
    }
    n.setRelation(RelationKind::child, child.card.id);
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
    // These slots hold a single person each, so a second one is refused. Siblings join a ring and
    // further children join the first child's ring, so they always have room.
    case RelationKind::partner:
    case RelationKind::father:
    case RelationKind::mother:
        return !start->card.hasRelation(kind);
    default:
        return true;
    }
}

void linkAsPartner(CardList& cards, PersonCard& n, PersonCard& relative) {
    relative.setRelation(RelationKind::partner, n.id);
    n.setRelation(RelationKind::partner, relative.id);
    if (!relative.hasRelation(RelationKind::child)) {
        return;
    }
    // The child slot names one child only; the others are reached through that child's sibling
    // ring, where n is entered as parent of each.
    n.setRelation(RelationKind::child, relative.relation(RelationKind::child));
    CardNode* const child = findCard(cards, relative.relation(RelationKind::child));
    if (child != nullptr) {
        setParentOfRing(cards, child, n);
    }
}

void linkAsSibling(CardList& cards, PersonCard& n, PersonCard& relative) {
    if (relative.hasRelation(RelationKind::father)) {
        n.setRelation(RelationKind::father, relative.relation(RelationKind::father));
    }
    if (relative.hasRelation(RelationKind::mother)) {
        n.setRelation(RelationKind::mother, relative.relation(RelationKind::mother));
    }
    // A relative without siblings forms a ring of two with n. Otherwise n is inserted behind the
    // relative: with the ring 1, 2 and a new card 5 for card 1, 5 points to 2 and 1 to 5, giving
    // 1, 5, 2. The old successor must be copied before it is overwritten.
    if (!relative.hasRelation(RelationKind::sibling)) {
        n.setRelation(RelationKind::sibling, relative.id);
        relative.setRelation(RelationKind::sibling, n.id);
    } else if (findCard(cards, relative.relation(RelationKind::sibling)) != nullptr) {
        n.setRelation(RelationKind::sibling, relative.relation(RelationKind::sibling));
        relative.setRelation(RelationKind::sibling, n.id);
    }
}

void linkAsChild(CardList& cards, PersonCard& n, PersonCard& parent) {
    // The parent keeps pointing at its first child. The new one joins as that child's sibling and
    // takes over its recorded father and mother, so parent is not written here.
    if (parent.hasRelation(RelationKind::child)) {
        CardNode* const firstChild = findCard(cards, parent.relation(RelationKind::child));
        if (firstChild != nullptr) {
            linkAsSibling(cards, n, firstChild->card);
        }
        return;
    }
    parent.setRelation(RelationKind::child, n.id);
    n.setRelation(parentKindOf(parent), parent.id);
    if (!parent.hasRelation(RelationKind::partner)) {
        return;
    }
    CardNode* const partner = findCard(cards, parent.relation(RelationKind::partner));
    if (partner != nullptr) {
        // The partner had no part in the call but becomes the second parent, so both sides are set
        // here as well.
        partner->card.setRelation(RelationKind::child, n.id);
        n.setRelation(parentKindOf(partner->card), partner->card.id);
    }
}

void linkAsFather(CardList& cards, PersonCard& n, CardNode& child) {
    linkAsParent(cards, n, child, RelationKind::father, RelationKind::mother);
}

void linkAsMother(CardList& cards, PersonCard& n, CardNode& child) {
    linkAsParent(cards, n, child, RelationKind::mother, RelationKind::father);
}

bool storeNewCard(CardList& cards, PersonCard card, RelationKind kind, CardNode* relative) {
    // The node first: linking changes the relatives, which must not point at
    // a card that then cannot be stored.
    CardNode* const node = newCardNode(card);
    if (node == nullptr) {
        return false;
    }
    // The id is the place the card will have in the list: with 7 cards it gets 8. It must be set
    // before linking, as the relatives store it, and before fillRelations, since a slot with the
    // card's own id counts as empty.
    card.id = static_cast<std::int16_t>(cards.count + 1);
    card.fillRelations(card.id);
    if (relative != nullptr) {
        switch (kind) {
        case RelationKind::partner:
            linkAsPartner(cards, card, relative->card);
            break;
        case RelationKind::sibling:
            linkAsSibling(cards, card, relative->card);
            break;
        case RelationKind::child:
            linkAsChild(cards, card, relative->card);
            break;
        case RelationKind::father:
            linkAsFather(cards, card, *relative);
            break;
        case RelationKind::mother:
            linkAsMother(cards, card, *relative);
            break;
        case RelationKind::none:
            break;
        }
    }
    // The node was made from the card before it had its id and relations, so the finished card
    // replaces that content.
    node->card = card;
    appendCardNode(cards, node);
    cards.cardsSaved = false;
    cards.current = cards.last;
    return true;
}

} // namespace cards
