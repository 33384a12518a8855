#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/family_rebuild.h"

namespace {

using converter::rebuildFamilies;
using converter::StatedRelations;

// The slots written as "0 p1 k2, 1 p0 k2, 2 f0 m1" (p partner, s sibling,
// k child, f father, m mother; empty slots left out).
std::string describe(const std::vector<converter::RebuiltSlots>& slots) {
    std::string text;
    for (std::size_t card = 0; card < slots.size(); ++card) {
        text += (card == 0 ? "" : ", ") + std::to_string(card);
        for (int slot = 0; slot < 5; ++slot) {
            if (slots[card][slot] >= 0) {
                text += std::string(" ") + "pskfm"[slot] + std::to_string(slots[card][slot]);
            }
        }
    }
    return text;
}

StatedRelations card(char sex) {
    StatedRelations relations;
    relations.sex = sex;
    return relations;
}

struct FamilyCase {
    const char* what;
    std::vector<StatedRelations> cards;
    const char* slots;
};

std::vector<FamilyCase> cases() {
    std::vector<FamilyCase> all;
    {
        // A couple stated from one side only, their son stating his parents.
        std::vector<StatedRelations> c{card('M'), card('W'), card('M')};
        c[0].spouses = {1};
        c[2].parents = {1, 0};
        all.push_back({"one-sided spouse, parents by sex", c, "0 p1 k2, 1 p0 k2, 2 f0 m1"});
    }
    {
        // Parents of unknown sex fill father, then mother, in the child's order.
        std::vector<StatedRelations> c{card(0), card(0), card(0)};
        c[2].parents = {1, 0};
        all.push_back({"parents of unknown sex", c, "0 k2, 1 k2, 2 f1 m0"});
    }
    {
        // A parent names its children; they become one ring, the first named is its child.
        std::vector<StatedRelations> c{card('W'), card('M'), card('W'), card('M')};
        c[0].children = {3, 1, 2};
        all.push_back({"children named by the mother", c, "0 k3, 1 s2 m0, 2 s3 m0, 3 s1 m0"});
    }
    {
        // A ring listed as this program lists it keeps its order: 0 -> 2 -> 1 -> 0.
        std::vector<StatedRelations> c{card('M'), card('M'), card('W')};
        c[0].siblings = {2, 1};
        c[1].siblings = {0, 2};
        c[2].siblings = {1, 0};
        all.push_back({"ring in listed order", c, "0 s2, 1 s0, 2 s1"});
    }
    {
        // Listings that make no ring give the ring in card order.
        std::vector<StatedRelations> c{card('M'), card('M'), card('W')};
        c[0].siblings = {1};
        c[1].siblings = {0};
        c[2].siblings = {0};
        all.push_back({"ring in card order", c, "0 s1, 1 s2, 2 s0"});
    }
    {
        // Two who name each other first pair up, though a third names one of them.
        std::vector<StatedRelations> c{card('M'), card('W'), card('M')};
        c[0].spouses = {1};
        c[1].spouses = {2};
        c[2].spouses = {1};
        all.push_back({"mutual spouses first", c, "0, 1 p2, 2 p1"});
    }
    {
        // Links to itself and to no card are ignored.
        std::vector<StatedRelations> c{card('M')};
        c[0].spouses = {0, 5, -1};
        c[0].siblings = {0};
        all.push_back({"links to nothing", c, "0"});
    }
    return all;
}

TEST(RebuildFamilies, GivesSlotsThatKeepTheCardModelsRules) {
    for (const FamilyCase& c : cases()) {
        EXPECT_EQ(describe(rebuildFamilies(c.cards)), c.slots) << c.what;
    }
}

} // namespace
