#include "cards/card_list.h"

#include <new>

// A loaded card costs its node and nothing more.
static_assert(sizeof(CardNode) <= 400);

CardList cardList;

bool appendCard(const PersonCard& card) {
    CardNode* const node = new (std::nothrow) CardNode{card};
    if (node == nullptr) {
        return false;
    }
    node->previous = cardList.last;
    if (cardList.last == nullptr) {
        cardList.first = node;
    } else {
        cardList.last->next = node;
    }
    cardList.last = node;
    ++cardList.count;
    return true;
}

CardNode* findCard(std::int16_t id) {
    for (CardNode* node = cardList.first; node != nullptr; node = node->next) {
        if (node->card.id == id) {
            return node;
        }
    }
    return nullptr;
}

void clearCards() {
    CardNode* node = cardList.first;
    while (node != nullptr) {
        CardNode* const next = node->next;
        delete node;
        node = next;
    }
    cardList = CardList{};
}

namespace {

// "More than MEMORY_RESERVE bytes free": on this host, true unless the
// allocation of that much fails.
bool memoryReserveFree() {
    char* const probe = new (std::nothrow) char[MEMORY_RESERVE + 1];
    if (probe == nullptr) {
        return false;
    }
    delete[] probe;
    return true;
}

} // namespace

bool canAddCard() {
    return cardList.count < CARD_LIMIT && memoryReserveFree();
}

void removeCardNode(CardNode* node) {
    if (node->previous == nullptr) {
        cardList.first = node->next;
    } else {
        node->previous->next = node->next;
    }
    if (node->next == nullptr) {
        cardList.last = node->previous;
    } else {
        node->next->previous = node->previous;
    }
    if (cardList.current == node) {
        cardList.current = nullptr;
    }
    --cardList.count;
    delete node;
}
