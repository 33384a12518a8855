// The card model's program-wide values: the card list the screens show, the
// name of its address file and the date every age is counted against.
#pragma once
#include "cards/card_list.h"
#include "cards/date_arithmetic.h"
#include "common/text_operations.h"

namespace cards {

struct CardModelState {
    // The program's card list with its current card and saved mark.
    CardList cardList;
    // The name of the file last saved or loaded, at most 12 characters. The
    // save and load commands set it as they begin, before the disk answers,
    // so it may differ from the machine's document name, which follows only
    // a file that was written or opened.
    common::Text fileName;
    // The reference date of every age; set at start from todayText.
    DateParts today;
};

extern CardModelState cardModel;

} // namespace cards
