/*
 * Shows the selected addresses, sorted by name, in a window that scrolls both ways, and prints
 * them. showAddressList prepares the selection and gives runListWindow the window drawing and the
 * command handler. Sideways commands are handled here by changing AddressListView, after which
 * drawAddressRows brings rows and thumbs into line with it; other commands go to the shared list
 * functions through OpenListWindow. Rows and printout both read listState.selection, so it has to
 * be filled first.
 */
#include "lists/address_list.h"

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/pause.h"
#include "lists/list_printing.h"
#include "lists/list_rows.h"
#include "lists/list_state.h"
#include "lists/list_window.h"
#include "lists/selection.h"
#include "main_screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

using main_screen::CommandCode;
using toolkit::pointerIn;
using toolkit::Rectangle;
using toolkit::showPointer;
using widgets::showStatus;

namespace lists {

namespace {

constexpr Rectangle HORIZONTAL_BAR{40, 350, 480, 380};
// The track spans 400 pixels, four for each of the MAX_COLUMN_OFFSET steps; handleClick divides by
// the same four.
constexpr Rectangle HORIZONTAL_TRACK{60, 350, 460, 380};
constexpr Rectangle LEFT_ARROW{40, 350, 59, 380};
constexpr Rectangle RIGHT_ARROW{461, 350, 480, 380};
constexpr int HORIZONTAL_DIVISOR = 23;

struct PlacedIcon {
    const char* name;
    int x;
    int y;
};
constexpr PlacedIcon OK_ICON{"OK", 490, 395};
constexpr PlacedIcon PRINTER_ICON{"DRUCKER", 270, 395};
constexpr PlacedIcon LEFT_ICON{"LEFT", 325, 395};
constexpr PlacedIcon RIGHT_ICON{"RIGHT", 365, 395};
constexpr PlacedIcon UP_ICON{"UP", 405, 395};
constexpr PlacedIcon DOWN_ICON{"DOWN", 445, 395};

// An icon is clicked inside its 30 x 30 square.
constexpr Rectangle clickArea(const PlacedIcon& icon) {
    return {icon.x, icon.y, icon.x + 30, icon.y + 30};
}

// A held arrow steps like its icon, and so draws the rows at the list's end too.
constexpr ListWindowLayout LAYOUT{
    .place = {{30, 190, 530, 440}, {30, 190, 530, 325}},
    .rowArea = {40, 200, 480, 340},
    .verticalBar = {490, 200, 520, 340},
    .verticalTrack = {490, 216, 520, 324},
    .downArrow = {490, 325, 520, 340},
    .upArrow = {490, 200, 520, 215},
    .okIcon = clickArea(OK_ICON),
    .printerIcon = clickArea(PRINTER_ICON),
    .downIcon = clickArea(DOWN_ICON),
    .upIcon = clickArea(UP_ICON),
    .heldArrowAtEnd = HeldArrowAtEnd::DrawsRows,
};

constexpr CounterBoxes COUNTERS{
    {40, 390, 100, 405}, {110, 390, 160, 405}, {40, 410, 100, 425}, {110, 410, 160, 425}};

// Draws everything but the rows, which are left to drawAddressRows. The bar starts at 0, as does a
// new view's columnOffset.
void drawWindow() {
    drawListFrame(LAYOUT);
    drawHScrollBar(0, HORIZONTAL_DIVISOR, LIST_BAR_FILL, HORIZONTAL_BAR);
    for (const PlacedIcon& icon :
         {OK_ICON, PRINTER_ICON, LEFT_ICON, RIGHT_ICON, UP_ICON, DOWN_ICON}) {
        toolkit::drawIcon(icon.name, icon.x, icon.y);
    }
    drawCounters(COUNTERS, listState.selection.selectedCount, cards::cardModel.cardList.count);
}

// At the limit nothing is redrawn, unlike the left and right keys in handleCommand, which draw the
// rows either way.
void scrollLeft(AddressListView& view) {
    if (view.columnOffset > 0) {
        --view.columnOffset;
        drawAddressRows(view);
    }
}

void scrollRight(AddressListView& view) {
    if (view.columnOffset < MAX_COLUMN_OFFSET) {
        ++view.columnOffset;
        drawAddressRows(view);
    }
}

// A left click: every area the pointer is in acts; true when OK was clicked.
bool handleClick(AddressListView& view, const OpenListWindow& list) {
    clickPrinterIcon(list);
    // Only noted here: the other areas still get their turn before the window closes.
    const bool closing = pointerIn(LAYOUT.okIcon);
    if (pointerIn(HORIZONTAL_TRACK)) {
        // An x of 60 gives 0, 260 gives 50 and 460 gives 100, so the offset needs no clamping.
        view.columnOffset = (toolkit::mouseX() - HORIZONTAL_TRACK.x1) / 4;
        drawAddressRows(view);
    }
    clickVerticalTrack(list);
    if (pointerIn(clickArea(LEFT_ICON))) {
        scrollLeft(view);
    }
    if (pointerIn(clickArea(RIGHT_ICON))) {
        scrollRight(view);
    }
    clickStepIcons(list);
    return closing;
}

// The button held down on an arrow of a scroll bar keeps scrolling.
void handleHeldButton(AddressListView& view, const OpenListWindow& list) {
    if (pointerIn(LEFT_ARROW)) {
        scrollLeft(view);
    }
    if (pointerIn(RIGHT_ARROW)) {
        scrollRight(view);
    }
    holdOnVerticalArrows(list);
}

// Handles one command; true when the window is to close.
bool handleCommand(CommandCode code, AddressListView& view, const OpenListWindow& list) {
    switch (code) {
    case CommandCode::leftClick:
        return handleClick(view, list);
    case CommandCode::leftHeld:
        handleHeldButton(view, list);
        break;
    case CommandCode::left:
        if (view.columnOffset > 0) {
            --view.columnOffset;
        }
        drawAddressRows(view);
        break;
    case CommandCode::right:
        if (view.columnOffset < MAX_COLUMN_OFFSET) {
            ++view.columnOffset;
        }
        drawAddressRows(view);
        break;
    default:
        // Commands that do not move sideways are left to the shared list handling, whose answer
        // decides whether the window closes.
        return handleListKey(code, list);
    }
    return false;
}

// The status message and the selection; false when there is nothing to list.
bool prepareSelection() {
    if (!selectListEntries(cards::ListKind::address, "FEHLER: KEINE ZUTREFFENDEN DATEN..")) {
        return false;
    }
    sortSelectionByName();
    showStatus("LISTE ZEIGEN");
    return true;
}

} // namespace

void showAddressList() {
    toolkit::hidePointer();
    if (!prepareSelection()) {
        // Without this the pointer would stay hidden, because no rows are drawn to bring it back.
        showPointer();
        return;
    }
    // The lambdas below hold view by reference, so it has to outlive the run of the window.
    AddressListView view;
    const OpenListWindow list{LAYOUT, view.top, [&view] { drawAddressRows(view); },
                              printAddressList};
    runListWindow(list, drawWindow,
                  [&view, &list](CommandCode code) { return handleCommand(code, view, list); });
}

// A changed top builds the row texts anew; otherwise the kept texts are only cut at the new
// offset. The initial 255 and -1 in the view make the first call, with top 0, build the texts and
// place both thumbs.
void drawAddressRows(AddressListView& view) {
    toolkit::hidePointer();
    const bool newTop = view.top != view.lastDrawnTop;
    // With 10 selected and top 4, rows 1 to 6 show entries 4 to 9 counted from 0; the loop leaves
    // rows past the end as they are.
    for (int row = 1; row <= VISIBLE_ROWS && view.top + row <= listState.selection.selectedCount;
         ++row) {
        common::Text& text = view.rowTexts[static_cast<std::size_t>(row - 1)];
        if (newTop) {
            text = addressRow(
                listState.selection.entries[static_cast<std::size_t>(view.top + row - 1)]->card);
        }
        // substr throws when the offset lies beyond the text, so addressRow has to return at least
        // MAX_COLUMN_OFFSET characters. At offset 100 the row shows characters 100 to 153, as far
        // as the text goes.
        writeListRow(row, std::string_view(text).substr(static_cast<std::size_t>(view.columnOffset),
                                                        ADDRESS_ROW_SHOWN));
    }
    if (view.columnOffset != view.lastDrawnOffset) {
        view.lastDrawnOffset = view.columnOffset;
        moveHScrollThumb(view.columnOffset, HORIZONTAL_DIVISOR, LIST_BAR_FILL, HORIZONTAL_BAR);
        common::pause(10);
    }
    if (newTop) {
        view.lastDrawnTop = view.top;
        moveListThumb(LAYOUT, view.top);
        common::pause(15);
    }
    showPointer();
}

// Neither selects nor sorts, so the selection has to be in place. An empty line ends each card's
// block.
void printAddressList() {
    printSelection(
        "DRUCKE: ADRESS-LISTE",
        [](const cards::PersonCard& card) {
            for (const common::Text& line : addressPrintLines(card)) {
                printLine(line);
            }
            printLine("");
        },
        1);
}

} // namespace lists
