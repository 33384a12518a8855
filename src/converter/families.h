// The families of the exported cards as genealogy programs see them: a
// family per couple, per pair of parents of a child (or a parent alone), and
// for brothers and sisters without recorded parents one family of children
// only. The GEDCOM export writes them as FAM records, the family graph draws
// them.
#pragma once
#include <vector>

#include "converter/exported_cards.h"

namespace converter {

struct Family {
    // Positions of the cards; -1 where there is none. A couple is the man as
    // husband and the woman as wife where their sexes tell them apart;
    // otherwise, as for two men or two women, the first card in the list is
    // the husband.
    int husband = -1;
    int wife = -1;
    // In the order the cards stand in the list. A brother or sister without
    // recorded parents is a child of the family of one of the ring that has
    // them (the first of the ring after it).
    std::vector<int> children;
};

// The families in the order they are found (couples first, in list order),
// and per card the families it heads and the one it is a child of.
struct Families {
    std::vector<Family> list;
    std::vector<std::vector<int>> heads;
    // -1 for a card that is no family's child.
    std::vector<int> childOf;
};

Families familiesOf(const std::vector<ExportedCard>& cards);

} // namespace converter
