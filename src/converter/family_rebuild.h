// Relation slots from relations as contacts apps state them (vCard RELATED:
// spouse, sibling, child, parent), for cards numbered 0 .. n-1. A relation
// counts from either side (a child naming its parent is that parent's child),
// and the slots keep the card model's rules: partners point at each other,
// brothers and sisters (and a parent's children) form one ring, a parent
// holds one child, a child its father and its mother.
#pragma once
#include <array>
#include <vector>

namespace converter {

// The relations one card states, in the order it lists them.
struct StatedRelations {
    std::vector<int> spouses;
    std::vector<int> siblings;
    std::vector<int> children;
    // Parents of either sex, and parents stated as father or mother.
    std::vector<int> parents;
    std::vector<int> fathers;
    std::vector<int> mothers;
    // "M", "W" or anything else: decides whether a parent is a father or a mother.
    char sex = 0;
};

// Per card its five slots by RelationKind - 1: the card it points at, or -1.
using RebuiltSlots = std::array<int, 5>;

// The slots. Partners pair up where both name each other first, then in
// card order. A ring follows each card's first listed brother or sister
// where those pointers make one closed ring (as this program's own export
// lists them), otherwise card order. A parent's child is the first child it
// lists. Of more than one father (or mother), the first counts.
std::vector<RebuiltSlots> rebuildFamilies(const std::vector<StatedRelations>& cards);

} // namespace converter
