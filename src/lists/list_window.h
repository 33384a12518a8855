// What the address list and the telephone and birthday lists share: eight
// rows of the selection at a time, scrolled by a vertical bar.
#pragma once
#include <functional>
#include <string_view>

#include "toolkit/rectangle.h"

constexpr int VISIBLE_ROWS = 8;

// The first visible entry's distance from the top of the selection after a
// click at height y on the vertical track: count x (y - 215) / 120, at most
// count - 8.
int topForTrackClick(int count, int y);
// The vertical thumb's position for a top: 0 at the top, else
// top x 100 / (count - 8).
int thumbPercent(int top, int count);
// The last top that still fills the window, for End.
int bottomTop(int count);

// The counters under a list: "SÄTZE" with the selected count beside it and
// "VON" with the card count. Each is a label box and a value box.
struct CounterBoxes {
    Rectangle selectedLabel;
    Rectangle selectedValue;
    Rectangle totalLabel;
    Rectangle totalValue;
};
void drawCounters(const CounterBoxes& boxes, int selectedCount, int cardCount);

// A row of the selection written on the list's cell grid: row i (1..8) at
// cell row 12 + i from cell column 6, in the card colour on black.
void writeListRow(int row, std::string_view text);

// Where a list window stands. The single save slot holds only its upper part;
// the rest is filled with the background colour when it closes.
struct ListWindowPlace {
    Rectangle window;
    Rectangle savedPart;
};
// Saves the screen under the window and confines the pointer to it.
void openListWindow(const ListWindowPlace& place);
// Puts the screen back, keeping the pointer off the screen's top and left edges.
void closeListWindow(const ListWindowPlace& place);
// False, with "FEHLER: ZUWENIG DATEN..", while the card list holds fewer than
// two cards.
bool enoughCardsForAList();
// The list's DRUCKER icon: asks "LISTENDRUCK STARTEN" and prints on yes; the
// pointer then has the window again.
void askToPrintList(const Rectangle& window, const std::function<void()>& print);
