/*
 * Keeps the cards in a doubly linked list that owns its nodes: newCardNode allocates them, and
 * removeCardNode or clearCards frees them. Linking and unlinking keep first, last and count in
 * step. Apart from clearing current when its node goes, choosing the current card is left to the
 * callers.
 */
#include "cards/card_list.h"

#include <new>

namespace cards {

// A loaded card costs its node and nothing more.
static_assert(sizeof(CardNode) <= 400);

bool appendCard(CardList& cards, const PersonCard& card) {
    CardNode* const node = newCardNode(card);
    if (node == nullptr) {
        return false;
    }
    appendCardNode(cards, node);
    return true;
}

CardNode* newCardNode(const PersonCard& card) {
    // The nothrow form gives null instead of throwing, which appendCard's test relies on.
    return new (std::nothrow) CardNode{card};
}

// The node's next is not written: it must still be null, as newCardNode leaves it, or the list
// would not end here.
void appendCardNode(CardList& cards, CardNode* node) {
    node->previous = cards.last;
    if (cards.last == nullptr) {
        cards.first = node;
    } else {
        cards.last->next = node;
    }
    cards.last = node;
    ++cards.count;
}

CardNode* findCard(const CardList& cards, std::int16_t id) {
    for (CardNode* node = cards.first; node != nullptr; node = node->next) {
        if (node->card.id == id) {
            return node;
        }
    }
    return nullptr;
}

void clearCards(CardList& cards) {
    CardNode* node = cards.first;
    while (node != nullptr) {
        // Read before the delete, since the node's links are gone afterwards.
        CardNode* const next = node->next;
        delete node;
        node = next;
    }
    cards = CardList{};
}

namespace {

// "More than MEMORY_RESERVE bytes free": on this host, true unless the
// allocation of that much fails.
bool memoryReserveFree() {
    // Only a probe: the 1001 bytes are given back at once, so nothing stays reserved for the card.
    char* const probe = new (std::nothrow) char[MEMORY_RESERVE + 1];
    if (probe == nullptr) {
        return false;
    }
    delete[] probe;
    return true;
}

} // namespace

bool canAddCard(const CardList& cards) {
    // A list of 900 cards takes one more, one of 901 does not, and then the probe is skipped.
    return cards.count < CARD_LIMIT && memoryReserveFree();
}

void removeCardNode(CardList& cards, CardNode* node) {
    // A missing neighbour means the node is at that end, so the list's own pointer moves instead.
    // For a single node both first and last become null.
    if (node->previous == nullptr) {
        cards.first = node->next;
    } else {
        node->previous->next = node->next;
    }
    if (node->next == nullptr) {
        cards.last = node->previous;
    } else {
        node->next->previous = node->previous;
    }
    if (cards.current == node) {
        cards.current = nullptr;
    }
    --cards.count;
    delete node;
}

} // namespace cards
