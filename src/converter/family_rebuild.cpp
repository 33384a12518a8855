/*
 * Builds the slots in fixed stages over two shared tables: a closure holding the relations seen
 * from both cards, and the slots, which start at -1 and are filled in stage by stage. Partners are
 * settled first and depend on nothing else. Fathers and mothers must come before the rings and the
 * child slots, as both of those read the parent slots to tell which children really belong to a
 * card. Card numbers serve as indexes throughout, so numbers outside the list are dropped while
 * the closure is built.
 */
#include "converter/family_rebuild.h"

#include <algorithm>
#include <numeric>

namespace converter {
namespace {

constexpr int PARTNER_SLOT = 0;
constexpr int SIBLING_SLOT = 1;
constexpr int CHILD_SLOT = 2;
constexpr int FATHER_SLOT = 3;
constexpr int MOTHER_SLOT = 4;

// Every relation from both sides, each card's own listing first.
struct Closure {
    // Only parents, children, spouses and siblings gain entries from the other side; fathers and
    // mothers hold just what the card itself states, so a card that merely names a child lands in
    // parents and its role is decided later.
    std::vector<std::vector<int>> spouses, siblings, children, fathers, mothers, parents;
};

// Keeps the order of first mention, which later stages rely on when they take front(); a card
// naming itself is dropped.
void addUnique(std::vector<int>& list, int card, int self) {
    if (card != self && std::find(list.begin(), list.end(), card) == list.end()) {
        list.push_back(card);
    }
}

bool validCard(int card, int count) {
    return card >= 0 && card < count;
}

Closure closureOf(const std::vector<StatedRelations>& cards) {
    const int count = static_cast<int>(cards.size());
    Closure closure;
    for (auto* lists : {&closure.spouses, &closure.siblings, &closure.children, &closure.fathers,
                        &closure.mothers, &closure.parents}) {
        // One list per card, empty where nothing is stated, so the passes below can index by card
        // number.
        lists->resize(cards.size());
    }
    const auto own = [&](std::vector<std::vector<int>>& lists, int card,
                         const std::vector<int>& from) {
        for (const int other : from) {
            if (validCard(other, count)) {
                addUnique(lists[card], other, card);
            }
        }
    };
    for (int card = 0; card < count; ++card) {
        own(closure.spouses, card, cards[card].spouses);
        own(closure.siblings, card, cards[card].siblings);
        own(closure.children, card, cards[card].children);
        own(closure.fathers, card, cards[card].fathers);
        own(closure.mothers, card, cards[card].mothers);
        own(closure.parents, card, cards[card].parents);
    }
    // A second pass, as every card's own entries must already stand in front: were both done in
    // one loop, a relation named by card 0 could come before what card 5 itself lists first.
    for (int card = 0; card < count; ++card) {
        for (const int other : cards[card].spouses) {
            if (validCard(other, count)) {
                addUnique(closure.spouses[other], card, other);
            }
        }
        for (const int other : cards[card].siblings) {
            if (validCard(other, count)) {
                addUnique(closure.siblings[other], card, other);
            }
        }
        for (const int child : cards[card].children) {
            if (validCard(child, count)) {
                addUnique(closure.parents[child], card, child);
            }
        }
        // A child's claim makes it a child of that parent whichever of the three ways it was
        // stated. Children added here follow the parent's own ones, in card order.
        for (const auto* parents :
             {&cards[card].parents, &cards[card].fathers, &cards[card].mothers}) {
            for (const int parent : *parents) {
                if (validCard(parent, count)) {
                    addUnique(closure.children[parent], card, parent);
                }
            }
        }
    }
    return closure;
}

void pairPartners(const std::vector<StatedRelations>& cards, const Closure& closure,
                  std::vector<RebuiltSlots>& slots) {
    const int count = static_cast<int>(cards.size());
    const auto free = [&](int card) { return slots[card][PARTNER_SLOT] < 0; };
    const auto pair = [&](int a, int b) {
        slots[a][PARTNER_SLOT] = b;
        slots[b][PARTNER_SLOT] = a;
    };
    // Mutual first choices go before all others. If card 0 lists 1, while 1 and 2 list each other
    // first, this pass pairs 1 with 2 and card 0 stays alone; going straight to card order would
    // give 1 to card 0.
    for (int card = 0; card < count; ++card) {
        const auto& own = cards[card].spouses;
        if (free(card) && !own.empty() && validCard(own.front(), count) && own.front() != card &&
            free(own.front())) {
            const auto& theirs = cards[own.front()].spouses;
            if (!theirs.empty() && theirs.front() == card) {
                pair(card, own.front());
            }
        }
    }
    // Whoever is still free takes the first free spouse from the closure, so a relation stated by
    // one side is enough. Setting both slots at once keeps partners pointing at each other.
    for (int card = 0; card < count; ++card) {
        for (const int spouse : closure.spouses[card]) {
            if (!free(card)) {
                break;
            }
            if (free(spouse)) {
                pair(card, spouse);
            }
        }
    }
}

// Fathers and mothers: those stated as such first, then parents by their sex,
// then parents of unknown sex into the slot still free.
void assignParents(const std::vector<StatedRelations>& cards, const Closure& closure,
                   std::vector<RebuiltSlots>& slots) {
    const int count = static_cast<int>(cards.size());
    for (int card = 0; card < count; ++card) {
        // References into the slots: each assignment below is at once seen by the checks for a
        // free slot.
        int& father = slots[card][FATHER_SLOT];
        int& mother = slots[card][MOTHER_SLOT];
        if (!closure.fathers[card].empty()) {
            father = closure.fathers[card].front();
        }
        if (!closure.mothers[card].empty()) {
            mother = closure.mothers[card].front();
        }
        std::vector<int> unknown;
        for (const int parent : closure.parents[card]) {
            // Already placed as stated father or mother; taking it again could put one card into
            // both slots.
            if (parent == father || parent == mother) {
                continue;
            }
            const char sex = cards[parent].sex;
            if (sex == 'M' && father < 0) {
                father = parent;
            } else if (sex == 'W' && mother < 0) {
                mother = parent;
            } else if (sex != 'M' && sex != 'W') {
                // Held back until all parents of known sex are placed. With parents 3 (sex
                // unknown) and 4 ('W'), 4 becomes the mother and 3 then the father, whatever their
                // order. A second 'M' or 'W' finds its slot taken and is left out.
                unknown.push_back(parent);
            }
        }
        for (const int parent : unknown) {
            if (father < 0) {
                father = parent;
            } else if (mother < 0) {
                mother = parent;
            }
        }
    }
}

// Finds the card that stands for the group, the one that points at itself. Each step also shortens
// the path by pointing a card at its grandparent, which keeps later searches quick.
int findGroup(std::vector<int>& group, int card) {
    while (group[card] != card) {
        group[card] = group[group[card]];
        card = group[card];
    }
    return card;
}

void joinGroups(std::vector<int>& group, int a, int b) {
    const int rootA = findGroup(group, a);
    const int rootB = findGroup(group, b);
    if (rootA != rootB) {
        // The smaller root wins, so a group is always represented by its lowest card number.
        group[std::max(rootA, rootB)] = std::min(rootA, rootB);
    }
}

// The members of each ring in card order: brothers and sisters, and the
// children of one parent.
std::vector<std::vector<int>> siblingGroups(const Closure& closure,
                                            const std::vector<RebuiltSlots>& slots) {
    const int count = static_cast<int>(slots.size());
    std::vector<int> group(slots.size());
    std::iota(group.begin(), group.end(), 0);
    for (int card = 0; card < count; ++card) {
        for (const int sibling : closure.siblings[card]) {
            joinGroups(group, card, sibling);
        }
        int firstChild = -1;
        for (const int child : closure.children[card]) {
            // Children whose father and mother slots went to other cards are not joined, or two
            // unrelated families would merge into one ring.
            if (slots[child][FATHER_SLOT] == card || slots[child][MOTHER_SLOT] == card) {
                firstChild = firstChild < 0 ? child : firstChild;
                joinGroups(group, child, firstChild);
            }
        }
    }
    std::vector<std::vector<int>> members(slots.size());
    for (int card = 0; card < count; ++card) {
        // Walking the cards upwards leaves each ring sorted, which the binary search in
        // listedOrderIsRing needs.
        members[findGroup(group, card)].push_back(card);
    }
    // Drops the empty lists of cards that are no root and the cards standing alone, so no card
    // gets itself as sibling.
    std::erase_if(members, [](const std::vector<int>& ring) { return ring.size() < 2; });
    return members;
}

// True when following each member's first listed brother or sister from the
// first member visits every member once and comes back.
bool listedOrderIsRing(const std::vector<int>& ring, const Closure& closure) {
    int card = ring.front();
    for (std::size_t step = 0; step < ring.size(); ++step) {
        const auto& listed = closure.siblings[card];
        if (listed.empty() || !std::binary_search(ring.begin(), ring.end(), listed.front())) {
            return false;
        }
        card = listed.front();
        if (card == ring.front()) {
            // Back at the start: a full ring only if every member was passed. In a ring of 0, 1
            // and 2 where 0 and 1 list each other first, the walk returns after two steps of
            // three, and card order is used instead.
            return step + 1 == ring.size();
        }
    }
    return false;
}

void linkRings(const Closure& closure, std::vector<RebuiltSlots>& slots) {
    for (const std::vector<int>& ring : siblingGroups(closure, slots)) {
        const bool listed = listedOrderIsRing(ring, closure);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // In card order the last member wraps round to the first: 2, 5, 7 becomes 2 to 5, 5 to
            // 7, 7 to 2.
            slots[ring[i]][SIBLING_SLOT] =
                listed ? closure.siblings[ring[i]].front() : ring[(i + 1) % ring.size()];
        }
    }
}

// A parent's child: the first child it lists whose father or mother it is.
void chooseChildren(const Closure& closure, std::vector<RebuiltSlots>& slots) {
    const int count = static_cast<int>(slots.size());
    for (int parent = 0; parent < count; ++parent) {
        for (const int child : closure.children[parent]) {
            // Skips a listed child that has other parents in its slots. The card's remaining
            // children are reached through the chosen child's ring, as siblingGroups joined them.
            if (slots[child][FATHER_SLOT] == parent || slots[child][MOTHER_SLOT] == parent) {
                slots[parent][CHILD_SLOT] = child;
                break;
            }
        }
    }
}

} // namespace

std::vector<RebuiltSlots> rebuildFamilies(const std::vector<StatedRelations>& cards) {
    std::vector<RebuiltSlots> slots(cards.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    const Closure closure = closureOf(cards);
    pairPartners(cards, closure, slots);
    assignParents(cards, closure, slots);
    linkRings(closure, slots);
    chooseChildren(closure, slots);
    return slots;
}

} // namespace converter
