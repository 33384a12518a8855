/*
 * Provides the window handling that the scrolling lists share. selectListEntries builds the
 * selection, and runListWindow opens the window, draws it and feeds commands to the list's own
 * handler until that returns true. The click, hold and key functions are parts for such a handler:
 * they change the caller's top through the reference in OpenListWindow and redraw through its
 * drawRows callback. Scrolling takes the entry count from listState.selection, so that must be
 * built before the window runs.
 */
#include "lists/list_window.h"

#include <string>

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "lists/list_state.h"
#include "lists/selection.h"
#include "machine/ready_report.h"
#include "main_screen/dialogs.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

using toolkit::BoxStyle;
using toolkit::drawBox;

namespace lists {

namespace {

constexpr toolkit::Rectangle AFTER_LIST{1, 1, 639, 479};
constexpr int BACKGROUND_COLOUR = 6;
constexpr int VERTICAL_DIVISOR = 8;

} // namespace

int topForTrackClick(int count, int y) {
    // With 20 entries, y 275 gives 20 x 60 / 120 = 10, and y 335 gives 20, cut to 12. Only the
    // lower end is capped, so y must be at least 215 and count at least 8.
    const long top = static_cast<long>(count) * (y - 215) / 120;
    const long lowest = count - VISIBLE_ROWS;
    return static_cast<int>(top > lowest ? lowest : top);
}

int thumbPercent(int top, int count) {
    // This also keeps a count of 8 away from the division, where count - 8 would be 0. With 20
    // entries, top 6 gives 50 and top 12 gives 100.
    if (top == 0 || count <= VISIBLE_ROWS) {
        return 0;
    }
    return static_cast<int>(static_cast<long>(top) * 100 / (count - VISIBLE_ROWS));
}

int bottomTop(int count) {
    return count > VISIBLE_ROWS ? count - VISIBLE_ROWS : 0;
}

void drawCounters(const CounterBoxes& boxes, int selectedCount, int cardCount) {
    drawBox(BoxStyle::raised, 0, 8, boxes.selectedLabel, "S\x8ETZE");
    drawBox(BoxStyle::sunken, 9, 0, boxes.selectedValue, std::to_string(selectedCount));
    drawBox(BoxStyle::raised, 0, 8, boxes.totalLabel, "VON");
    drawBox(BoxStyle::sunken, 9, 0, boxes.totalValue, std::to_string(cardCount));
}

void writeListRow(int row, std::string_view text) {
    toolkit::writeCellText(12 + row, 6, 9, text);
}

void openListWindow(const ListWindowPlace& place) {
    listState.screenBeforeWindow = machine::setScreenName("list");
    saveUnder(place.savedPart);
    limitPointer(place.window);
}

void closeListWindow(const ListWindowPlace& place) {
    toolkit::hidePointer();
    restoreUnder(place.savedPart);
    toolkit::setFillColour(BACKGROUND_COLOUR);
    toolkit::fillRectangle(place.window.x1, place.savedPart.y2 + 1, place.window.x2,
                           place.window.y2);
    limitPointer(AFTER_LIST);
    toolkit::showPointer();
    machine::setScreenName(listState.screenBeforeWindow);
}

bool enoughCardsForAList() {
    if (cards::cardModel.cardList.count <= 1) {
        widgets::showStatus("FEHLER: ZUWENIG DATEN..");
        return false;
    }
    return true;
}

void askToPrintList(const toolkit::Rectangle& window, const std::function<void()>& print) {
    toolkit::hidePointer();
    if (main_screen::askYesNo("LISTENDRUCK STARTEN")) {
        print();
    }
    toolkit::limitPointer(window);
    toolkit::showPointer();
}

bool selectListEntries(cards::ListKind kind, std::string_view nothingFound) {
    // Checked before anything is sorted, so with too few cards an earlier selection stays as it
    // was.
    if (!enoughCardsForAList()) {
        return false;
    }
    widgets::showStatus("BITTE WARTEN: SORTIERE..");
    buildSelection(kind);
    if (listState.selection.selectedCount == 0) {
        widgets::showStatus(nothingFound);
        return false;
    }
    return true;
}

void drawListFrame(const ListWindowLayout& layout) {
    drawBox(BoxStyle::raised, 0, 8, layout.place.window, "");
    drawBox(BoxStyle::sunken, 9, 0, layout.rowArea, "");
    toolkit::drawVScrollBar(0, VERTICAL_DIVISOR, LIST_BAR_FILL, layout.verticalBar);
}

void moveListThumb(const ListWindowLayout& layout, int top) {
    toolkit::moveVScrollThumb(thumbPercent(top, listState.selection.selectedCount),
                              VERTICAL_DIVISOR, LIST_BAR_FILL, layout.verticalBar);
}

void stepListDown(const OpenListWindow& list) {
    // With 20 entries the last step goes from top 11 to 12; at 12 the sum is 20 and top stays. top
    // is a reference, so it can change although list is const.
    if (list.top + VISIBLE_ROWS < listState.selection.selectedCount) {
        ++list.top;
    }
    list.drawRows();
}

void stepListUp(const OpenListWindow& list) {
    if (list.top > 0) {
        --list.top;
    }
    list.drawRows();
}

void clickPrinterIcon(const OpenListWindow& list) {
    if (toolkit::pointerIn(list.layout.printerIcon)) {
        askToPrintList(list.layout.place.window, list.print);
    }
}

void clickVerticalTrack(const OpenListWindow& list) {
    // The count test keeps topForTrackClick from a short list, for which count - 8 would be
    // negative and become the new top.
    if (toolkit::pointerIn(list.layout.verticalTrack) &&
        listState.selection.selectedCount > VISIBLE_ROWS) {
        list.top = topForTrackClick(listState.selection.selectedCount, toolkit::mouseY());
        list.drawRows();
    }
}

void clickStepIcons(const OpenListWindow& list) {
    if (toolkit::pointerIn(list.layout.downIcon)) {
        stepListDown(list);
    }
    if (toolkit::pointerIn(list.layout.upIcon)) {
        stepListUp(list);
    }
}

void holdOnVerticalArrows(const OpenListWindow& list) {
    // With DrawsRows a held arrow calls the step function even at the end, which redraws without
    // moving; with DrawsNothing the call is skipped there.
    const bool drawsAtEnd = list.layout.heldArrowAtEnd == HeldArrowAtEnd::DrawsRows;
    if (toolkit::pointerIn(list.layout.downArrow) &&
        (drawsAtEnd || list.top + VISIBLE_ROWS < listState.selection.selectedCount)) {
        stepListDown(list);
    }
    if (toolkit::pointerIn(list.layout.upArrow) && (drawsAtEnd || list.top > 0)) {
        stepListUp(list);
    }
}

bool handleListKey(main_screen::CommandCode code, const OpenListWindow& list) {
    switch (code) {
    case main_screen::CommandCode::escape:
        return true;
    case main_screen::CommandCode::up:
    case main_screen::CommandCode::wheelUp:
        stepListUp(list);
        break;
    case main_screen::CommandCode::down:
    case main_screen::CommandCode::wheelDown:
        stepListDown(list);
        break;
    case main_screen::CommandCode::home:
        list.top = 0;
        list.drawRows();
        break;
    case main_screen::CommandCode::end:
        // bottomTop gives 0 for a list that fits the window, so End then stays at the first entry.
        list.top = bottomTop(listState.selection.selectedCount);
        list.drawRows();
        break;
    // Clicks and held buttons end up here too and return false, so the window's own handler has to
    // pass them to the click and hold functions.
    default:
        break;
    }
    return false;
}

void runListWindow(const OpenListWindow& list, const std::function<void()>& drawWindow,
                   const std::function<bool(main_screen::CommandCode)>& handleCommand) {
    // Has to come before drawWindow, because it saves the screen that the window then covers.
    openListWindow(list.layout.place);
    drawWindow();
    toolkit::showPointer();
    list.drawRows();
    // The body is empty because the handler does all the work, including any redrawing after a
    // command.
    while (!handleCommand(main_screen::readListCommand())) {
    }
    closeListWindow(list.layout.place);
}

} // namespace lists
