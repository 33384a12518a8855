// The telephone list and the birthday list: one window of eight rows for
// either kind, scrolled down only, and their printouts.
#pragma once
#include "cards/card_queries.h"

namespace lists {

// The commands behind the PHONE (ListKind::phone) and BOX (ListKind::birthday) icons;
// returns when the window closes.
void showPersonList(cards::ListKind kind);
void drawPersonRows(cards::ListKind kind, int top);
// Prints the whole selection in its present order.
void printPersonList(cards::ListKind kind);

} // namespace lists
