// What the address list and the telephone and birthday lists share: eight
// rows of the selection at a time, scrolled by a vertical bar.
#pragma once
#include <functional>
#include <string_view>

#include "cards/card_queries.h"
#include "main_screen/command_reader.h"
#include "toolkit/rectangle.h"

namespace lists {

constexpr int VISIBLE_ROWS = 8;
// The fill colour of the list windows' scroll bars.
constexpr int LIST_BAR_FILL = 6;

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
    toolkit::Rectangle selectedLabel;
    toolkit::Rectangle selectedValue;
    toolkit::Rectangle totalLabel;
    toolkit::Rectangle totalValue;
};
void drawCounters(const CounterBoxes& boxes, int selectedCount, int cardCount);

// A row of the selection written on the list's cell grid: row i (1..8) at
// cell row 12 + i from cell column 6, in the card colour on black.
void writeListRow(int row, std::string_view text);

// Where a list window stands. The single save slot holds only its upper part;
// the rest is filled with the background colour when it closes.
struct ListWindowPlace {
    toolkit::Rectangle window;
    toolkit::Rectangle savedPart;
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
void askToPrintList(const toolkit::Rectangle& window, const std::function<void()>& print);
// The common start of a list: "FEHLER: ZUWENIG DATEN.." with fewer than two
// cards, else "BITTE WARTEN: SORTIERE.." and the selection for the kind;
// false, with the status text nothingFound, when it holds no entry.
bool selectListEntries(cards::ListKind kind, std::string_view nothingFound);

// What a button held on an arrow of the vertical bar does where the list
// cannot move further.
enum class HeldArrowAtEnd {
    DrawsRows,
    DrawsNothing,
};

// Where a list window has its vertical scrolling and its icons, each icon as
// the square it is clicked in.
struct ListWindowLayout {
    ListWindowPlace place;
    toolkit::Rectangle rowArea;
    toolkit::Rectangle verticalBar;
    toolkit::Rectangle verticalTrack;
    toolkit::Rectangle downArrow;
    toolkit::Rectangle upArrow;
    toolkit::Rectangle okIcon;
    toolkit::Rectangle printerIcon;
    toolkit::Rectangle downIcon;
    toolkit::Rectangle upIcon;
    HeldArrowAtEnd heldArrowAtEnd;
};

// An open list window: its layout, its first visible entry (top, kept by the
// window's own view) and how it draws its rows and prints its list.
struct OpenListWindow {
    const ListWindowLayout& layout;
    int& top;
    std::function<void()> drawRows;
    std::function<void()> print;
};

// The window's frame, its sunken row area and its empty vertical bar.
void drawListFrame(const ListWindowLayout& layout);
// The vertical bar's thumb for a top over the selection.
void moveListThumb(const ListWindowLayout& layout, int top);

// DOWN and UP: one row if the list can move; the rows are drawn in any case.
void stepListDown(const OpenListWindow& list);
void stepListUp(const OpenListWindow& list);
// Left-click parts, each acting when the pointer is in its area: the printer
// icon asks to print; the vertical track, with more than eight entries, jumps;
// the step icons step DOWN, then UP.
void clickPrinterIcon(const OpenListWindow& list);
void clickVerticalTrack(const OpenListWindow& list);
void clickStepIcons(const OpenListWindow& list);
// A button held on the down or the up arrow keeps scrolling.
void holdOnVerticalArrows(const OpenListWindow& list);
// Escape, the up and down keys and the wheel, Home and End; other codes are
// ignored. True when the window is to close.
bool handleListKey(main_screen::CommandCode code, const OpenListWindow& list);

// Opens the window, draws it with drawWindow and its rows, and hands each list
// command to handleCommand until it answers true; then closes the window.
void runListWindow(const OpenListWindow& list, const std::function<void()>& drawWindow,
                   const std::function<bool(main_screen::CommandCode)>& handleCommand);

} // namespace lists
