// The lists' program-wide values: the selection they show, the filter and
// the screen a list window covers.
#pragma once
#include <string>

#include "cards/card_queries.h"
#include "lists/selection.h"

namespace lists {

struct ListState {
    Selection selection;
    // The filter that the filter dialog sets and every list applies.
    cards::FilterSettings filter;
    // The screen's name before the list window opened, given back when it closes.
    std::string screenBeforeWindow;
};

extern ListState listState;

} // namespace lists
