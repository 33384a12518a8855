// Address files from other machines: any bytes loaded as a card list, every
// relation followed as the relation buttons follow it, every sibling ring
// walked, a relative added and one card deleted, then the list saved and
// loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cards/card_deletion.h"
#include "cards/card_list.h"
#include "cards/relation_links.h"
#include "cards/sibling_ring.h"
#include "fuzz/fuzz_drive.h"
#include "records/address_records.h"

using cards::CardNode;
using cards::RelationKind;

namespace {

constexpr RelationKind KINDS[] = {RelationKind::partner, RelationKind::sibling, RelationKind::child,
                                  RelationKind::father, RelationKind::mother};

// What the relation buttons do on each card: the slot's card, if any, and
// the ring of brothers and sisters. Every card reached must be in the list.
void followEveryRelation(cards::CardList& cards) {
    for (CardNode* node = cards.first; node != nullptr; node = node->next) {
        for (const RelationKind kind : KINDS) {
            cards::relationFree(cards, node, kind);
            if (node->card.hasRelation(kind)) {
                const CardNode* relative = cards::findCard(cards, node->card.relation(kind));
                if (relative != nullptr && relative->card.id != node->card.relation(kind)) {
                    std::abort();
                }
            }
        }
        if (cards::siblingRing(cards, node).size() > static_cast<std::size_t>(cards.count)) {
            std::abort();
        }
    }
}

// The card at position (wrapping), or none in an empty list.
CardNode* cardAt(const cards::CardList& cards, unsigned position) {
    if (cards.count == 0) {
        return nullptr;
    }
    CardNode* node = cards.first;
    for (unsigned step = position % static_cast<unsigned>(cards.count); step > 0; --step) {
        node = node->next;
    }
    return node;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeDriveFile("FAMILIE", {reinterpret_cast<const char*>(data), size});
    cards::CardList cards;
    if (records::readAddressRecords("C:\\FAMILIE", cards) != 0) {
        cards::clearCards(cards);
        return 0;
    }
    followEveryRelation(cards);
    const unsigned choice = size > 0 ? data[0] : 0;
    cards::PersonCard newcomer;
    newcomer.name.set("NEU");
    cards::storeNewCard(cards, newcomer, KINDS[choice % 5], cardAt(cards, choice / 5));
    followEveryRelation(cards);
    cards::removeCard(cards, cardAt(cards, choice * 7));
    followEveryRelation(cards);
    const int saved = cards.count;
    if (records::writeAddressRecords("C:\\GESICHERT", cards) != 0) {
        std::abort();
    }
    if (records::readAddressRecords("C:\\GESICHERT", cards) != 0 || cards.count != saved) {
        std::abort();
    }
    cards::clearCards(cards);
    return 0;
}
