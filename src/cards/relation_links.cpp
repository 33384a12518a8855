// The rules that tie a new card to its relatives.
#include "cards/relations.h"
#include "cards/sibling_ring.h"

namespace {

// The slot through which children point at this parent: "M" is a father,
// every other sex a mother.
RelationKind parentKindOf(const PersonCard& parent) {
    return parent.sex.text() == "M" ? FATHER : MOTHER;
}

// Every member of the ring, start first, gets the parent's id in its father
// or mother slot as the parent's sex says.
void setParentOfRing(CardNode* start, const PersonCard& parent) {
    for (CardNode* const member : siblingRing(start)) {
        member->card.setRelation(parentKindOf(parent), parent.id);
    }
}

// n as a parent of the current card: the other parent's partner when that
// parent is recorded, else the parent of the current card's ring.
void linkAsParent(PersonCard& n, RelationKind ownKind, RelationKind otherKind) {
    CardNode* const current = cardList.current;
    if (current == nullptr) {
        return;
    }
    if (current->card.hasRelation(otherKind)) {
        CardNode* const otherParent = findCard(current->card.relation(otherKind));
        if (otherParent != nullptr) {
            linkAsPartner(n, otherParent->card);
        }
        return;
    }
    n.setRelation(CHILD, current->card.id);
    for (CardNode* const member : siblingRing(current)) {
        member->card.setRelation(ownKind, n.id);
    }
}

} // namespace

bool relationFree(RelationKind kind) {
    if (cardList.count == 0 || cardList.current == nullptr) {
        return true;
    }
    switch (kind) {
    case PARTNER:
    case FATHER:
    case MOTHER:
        return !cardList.current->card.hasRelation(kind);
    default:
        return true;
    }
}

void linkAsPartner(PersonCard& n, PersonCard& relative) {
    relative.setRelation(PARTNER, n.id);
    n.setRelation(PARTNER, relative.id);
    if (!relative.hasRelation(CHILD)) {
        return;
    }
    n.setRelation(CHILD, relative.relation(CHILD));
    CardNode* const child = findCard(relative.relation(CHILD));
    if (child != nullptr) {
        setParentOfRing(child, n);
    }
}

void linkAsSibling(PersonCard& n, PersonCard& relative) {
    if (relative.hasRelation(FATHER)) {
        n.setRelation(FATHER, relative.relation(FATHER));
    }
    if (relative.hasRelation(MOTHER)) {
        n.setRelation(MOTHER, relative.relation(MOTHER));
    }
    if (!relative.hasRelation(SIBLING)) {
        n.setRelation(SIBLING, relative.id);
        relative.setRelation(SIBLING, n.id);
    } else if (findCard(relative.relation(SIBLING)) != nullptr) {
        n.setRelation(SIBLING, relative.relation(SIBLING));
        relative.setRelation(SIBLING, n.id);
    }
}

void linkAsChild(PersonCard& n) {
    CardNode* const current = cardList.current;
    if (current == nullptr) {
        return;
    }
    PersonCard& parent = current->card;
    if (parent.hasRelation(CHILD)) {
        CardNode* const firstChild = findCard(parent.relation(CHILD));
        if (firstChild != nullptr) {
            linkAsSibling(n, firstChild->card);
        }
        return;
    }
    parent.setRelation(CHILD, n.id);
    n.setRelation(parentKindOf(parent), parent.id);
    if (!parent.hasRelation(PARTNER)) {
        return;
    }
    CardNode* const partner = findCard(parent.relation(PARTNER));
    if (partner != nullptr) {
        partner->card.setRelation(CHILD, n.id);
        n.setRelation(parentKindOf(partner->card), partner->card.id);
    }
}

void linkAsFather(PersonCard& n) {
    linkAsParent(n, FATHER, MOTHER);
}

void linkAsMother(PersonCard& n) {
    linkAsParent(n, MOTHER, FATHER);
}

bool storeNewCard(PersonCard card, RelationKind kind) {
    card.id = static_cast<std::int16_t>(cardList.count + 1);
    for (int slot = PARTNER; slot <= MOTHER; ++slot) {
        card.setRelation(static_cast<RelationKind>(slot), card.id);
    }
    CardNode* const current = cardList.current;
    if (current != nullptr) {
        switch (kind) {
        case PARTNER:
            linkAsPartner(card, current->card);
            break;
        case SIBLING:
            linkAsSibling(card, current->card);
            break;
        case CHILD:
            linkAsChild(card);
            break;
        case FATHER:
            linkAsFather(card);
            break;
        case MOTHER:
            linkAsMother(card);
            break;
        case NONE:
            break;
        }
    }
    if (!appendCard(card)) {
        return false;
    }
    cardList.cardsSaved = false;
    cardList.current = cardList.last;
    return true;
}
