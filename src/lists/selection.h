// The selection the lists show: references to the cards of the program's card
// list that pass the filter, rebuilt each time a list opens, and its two
// orders.
#pragma once
#include <vector>

#include "cards/card_list.h"
#include "cards/card_queries.h"

namespace lists {

struct Selection {
    // entries[0] is the first entry; the list windows count entries from 1.
    std::vector<cards::CardNode*> entries;
    // As wide as the card count: every matching card of a loaded file is listed.
    int selectedCount = 0;
};

// Empties the six criteria; active stays.
void clearFilterSettings();

// Fills the selection with every card of the card list that passes
// cardPassesSelection for the kind, in card-list order. With the filter
// active, an age limit that is no number counts as 0.
void buildSelection(cards::ListKind kind);

// The name order: only the first four characters decide, compared as
// unsigned bytes; a position past the end of a shorter name counts as below
// every character (NEY before NEYER). True when the earlier card must be
// exchanged with the later one, equal names too.
bool namesOutOfOrder(const cards::PersonCard& earlier, const cards::PersonCard& later);
// The birthday order by birthdayKey; an empty birth date counts as after
// every other. True for equal keys too.
bool birthdaysOutOfOrder(const cards::PersonCard& earlier, const cards::PersonCard& later);

// The exchange sort over the selection, step by step as the lists have
// always sorted: for i = 2 .. n, for j = n down to i, entries j - 1 and j are
// exchanged when the test says so. Equal keys are exchanged as well, so ties
// end in the order that this procedure gives, not in a stable order.
void sortSelectionByName();
void sortSelectionByBirthday();

} // namespace lists
