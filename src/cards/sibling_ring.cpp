/*
 * Collects a sibling ring into a vector by following each card's sibling slot through a lookup by
 * id.
 */
#include "cards/sibling_ring.h"

#include <cstddef>

namespace cards {

std::vector<CardNode*> siblingRing(const CardList& cards, CardNode* start) {
    const std::size_t limit = cards.count > 1 ? static_cast<std::size_t>(cards.count) : 1;
    std::vector<CardNode*> members{start};
    CardNode* member = start;
    // Only start's id closes the ring: slots leading 1, 2, 3, 2 among five cards give 1, 2, 3, 2,
    // 3.
    while (members.size() < limit && member->card.hasRelation(RelationKind::sibling)) {
        const std::int16_t nextId = member->card.relation(RelationKind::sibling);
        if (nextId == start->card.id) {
            break;
        }
        member = findCard(cards, nextId);
        if (member == nullptr) {
            break;
        }
        members.push_back(member);
    }
    return members;
}

} // namespace cards
