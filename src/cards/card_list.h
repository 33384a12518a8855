// A list of cards in memory, in id order, with its current card.
#pragma once
#include "cards/person_card.h"

namespace cards {

constexpr int CARD_LIMIT = 901;
constexpr int MEMORY_RESERVE = 1000;

struct CardNode {
    PersonCard card;
    CardNode* previous = nullptr;
    CardNode* next = nullptr;
};

struct CardList {
    CardNode* first = nullptr;
    CardNode* last = nullptr;
    CardNode* current = nullptr;
    // Wider than the 16-bit ids: a loaded file may hold more than 32767 cards.
    int count = 0;
    bool cardsSaved = true;
};

// Copies the card into a new node after the last one and counts it; current,
// cardsSaved and the card's fields stay as they are. False (and nothing
// appended) when the node cannot be allocated.
bool appendCard(CardList& cards, const PersonCard& card);
// The two halves of appendCard, for a caller that must know that the node
// exists before it changes other cards: a node holding the card, in no list
// (none when it cannot be allocated), and putting such a node after the last.
CardNode* newCardNode(const PersonCard& card);
void appendCardNode(CardList& cards, CardNode* node);
// The first card with the id, or none.
CardNode* findCard(const CardList& cards, std::int16_t id);
// Frees every node: empty list, no current card, cardsSaved true.
void clearCards(CardList& cards);
// Whether the new-card command may add a card: count below CARD_LIMIT and
// more than MEMORY_RESERVE bytes free.
bool canAddCard(const CardList& cards);
// Unlinks and frees a node of the list and counts it off (no renumbering);
// current becomes none when it was that node.
void removeCardNode(CardList& cards, CardNode* node);

} // namespace cards
