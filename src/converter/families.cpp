/*
 * Groups the cards into numbered families in three passes and records for each card which families
 * it heads and which one it is a child of. Couples come first, so that a child naming both
 * partners as parents joins their family instead of opening another. Brothers and sisters without
 * parents come last, because they look up the family their siblings were given. The numbers are
 * positions in the list, so entries must not be moved or removed.
 */
#include "converter/families.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "converter/card_columns.h"

namespace converter {
namespace {

int familyOf(Families& families, std::map<std::pair<int, int>, int>& byHeads, int husband,
             int wife) {
    // The key ignores who is husband: (5, 2) and (2, 5) both give (2, 5), and a lone parent 3
    // gives (-1, 3). The first call for a pair decides the roles.
    const auto key = std::minmax(husband, wife);
    const auto found = byHeads.find(key);
    if (found != byHeads.end()) {
        return found->second;
    }
    const int number = static_cast<int>(families.list.size());
    families.list.push_back({husband, wife, {}});
    for (const int head : {husband, wife}) {
        if (head >= 0) {
            families.heads[head].push_back(number);
        }
    }
    byHeads.emplace(key, number);
    return number;
}

void addChild(Families& families, int family, int child) {
    families.list[family].children.push_back(child);
    families.childOf[child] = family;
}

// A couple as husband and wife (GEDCOM 5.5.1 has one HUSB and one WIFE).
std::pair<int, int> couple(const std::vector<ExportedCard>& cards, int a, int b) {
    const std::string_view sexA = cards[a].card->sex.text();
    const std::string_view sexB = cards[b].card->sex.text();
    // One known sex is enough: a woman beside a card without a sex becomes the wife. With equal
    // sexes both tests fail and a stays first.
    const bool aIsWife = (sexA == "W" && sexB != "W") || (sexB == "M" && sexA != "M");
    return aIsWife ? std::pair{b, a} : std::pair{a, b};
}

} // namespace

Families familiesOf(const std::vector<ExportedCard>& cards) {
    const int count = static_cast<int>(cards.size());
    Families families;
    families.heads.resize(cards.size());
    families.childOf.assign(cards.size(), -1);
    std::map<std::pair<int, int>, int> byHeads;
    for (int card = 0; card < count; ++card) {
        const int partner = cards[card].slots[cards::relationSlotOf(cards::RelationKind::partner)];
        if (partner >= 0) {
            // Partners who point at each other come by twice; the second visit finds the family
            // already made.
            const auto [husband, wife] = couple(cards, card, partner);
            familyOf(families, byHeads, husband, wife);
        }
    }
    for (int card = 0; card < count; ++card) {
        const int father = cards[card].slots[cards::relationSlotOf(cards::RelationKind::father)];
        const int mother = cards[card].slots[cards::relationSlotOf(cards::RelationKind::mother)];
        if (father >= 0 || mother >= 0) {
            addChild(families, familyOf(families, byHeads, father, mother), card);
        }
    }
    std::map<int, int> parentlessRings;
    for (int card = 0; card < count; ++card) {
        if (families.childOf[card] >= 0 || cards[card].siblings.empty()) {
            continue;
        }
        int family = -1;
        int firstMember = card;
        for (const int sibling : cards[card].siblings) {
            // The first sibling with a family decides, including one given a family earlier in
            // this loop.
            family = family < 0 ? families.childOf[sibling] : family;
            firstMember = std::min(firstMember, sibling);
        }
        if (family < 0) {
            // The new family's number is the list size before it is added, so the entry must
            // follow at once.
            const auto [found, added] =
                parentlessRings.emplace(firstMember, static_cast<int>(families.list.size()));
            if (added) {
                families.list.push_back({});
            }
            family = found->second;
        }
        families.list[family].children.push_back(card);
        families.childOf[card] = family;
    }
    return families;
}

} // namespace converter
