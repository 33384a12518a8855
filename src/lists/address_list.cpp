#include "lists/address_list.h"

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/dos_services.h"
#include "common/pause.h"
#include "lists/list_printing.h"
#include "lists/list_rows.h"
#include "lists/list_state.h"
#include "lists/list_window.h"
#include "lists/selection.h"
#include "screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace {

constexpr Rectangle WINDOW{30, 190, 530, 440};
constexpr ListWindowPlace PLACE{WINDOW, {30, 190, 530, 325}};
constexpr Rectangle ROW_AREA{40, 200, 480, 340};
constexpr Rectangle VERTICAL_BAR{490, 200, 520, 340};
constexpr Rectangle HORIZONTAL_BAR{40, 350, 480, 380};
constexpr Rectangle HORIZONTAL_TRACK{60, 350, 460, 380};
constexpr Rectangle VERTICAL_TRACK{490, 216, 520, 324};
constexpr Rectangle LEFT_ARROW{40, 350, 59, 380};
constexpr Rectangle RIGHT_ARROW{461, 350, 480, 380};
constexpr Rectangle DOWN_ARROW{490, 325, 520, 340};
constexpr Rectangle UP_ARROW{490, 200, 520, 215};
constexpr int VERTICAL_DIVISOR = 8;
constexpr int HORIZONTAL_DIVISOR = 23;
constexpr int BAR_FILL = 6;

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

constexpr CounterBoxes COUNTERS{
    {40, 390, 100, 405}, {110, 390, 160, 405}, {40, 410, 100, 425}, {110, 410, 160, 425}};

void drawWindow() {
    drawBox(BOX_RAISED, 0, 8, WINDOW, "");
    drawBox(BOX_SUNKEN, 9, 0, ROW_AREA, "");
    drawVScrollBar(0, VERTICAL_DIVISOR, BAR_FILL, VERTICAL_BAR);
    drawHScrollBar(0, HORIZONTAL_DIVISOR, BAR_FILL, HORIZONTAL_BAR);
    for (const PlacedIcon& icon :
         {OK_ICON, PRINTER_ICON, LEFT_ICON, RIGHT_ICON, UP_ICON, DOWN_ICON}) {
        drawIcon(icon.name, icon.x, icon.y);
    }
    drawCounters(COUNTERS, listState.selection.selectedCount, cardModel.cardList.count);
}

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

void scrollDown(AddressListView& view) {
    if (view.top + VISIBLE_ROWS < listState.selection.selectedCount) {
        ++view.top;
    }
    drawAddressRows(view);
}

void scrollUp(AddressListView& view) {
    if (view.top > 0) {
        --view.top;
    }
    drawAddressRows(view);
}

// A left click: every area the pointer is in acts; true when OK was clicked.
bool handleClick(AddressListView& view) {
    bool closing = false;
    if (pointerIn(clickArea(PRINTER_ICON))) {
        askToPrintList(WINDOW, printAddressList);
    }
    if (pointerIn(clickArea(OK_ICON))) {
        closing = true;
    }
    if (pointerIn(HORIZONTAL_TRACK)) {
        view.columnOffset = (mouseX() - HORIZONTAL_TRACK.x1) / 4;
        drawAddressRows(view);
    }
    if (pointerIn(VERTICAL_TRACK) && listState.selection.selectedCount > VISIBLE_ROWS) {
        view.top = topForTrackClick(listState.selection.selectedCount, mouseY());
        drawAddressRows(view);
    }
    if (pointerIn(clickArea(LEFT_ICON))) {
        scrollLeft(view);
    }
    if (pointerIn(clickArea(RIGHT_ICON))) {
        scrollRight(view);
    }
    if (pointerIn(clickArea(DOWN_ICON))) {
        scrollDown(view);
    }
    if (pointerIn(clickArea(UP_ICON))) {
        scrollUp(view);
    }
    return closing;
}

// The button held down on an arrow of a scroll bar keeps scrolling.
void handleHeldButton(AddressListView& view) {
    if (pointerIn(LEFT_ARROW)) {
        scrollLeft(view);
    }
    if (pointerIn(RIGHT_ARROW)) {
        scrollRight(view);
    }
    if (pointerIn(DOWN_ARROW)) {
        scrollDown(view);
    }
    if (pointerIn(UP_ARROW)) {
        scrollUp(view);
    }
}

// Handles one command; true when the window is to close.
bool handleCommand(CommandCode code, AddressListView& view) {
    switch (code) {
    case MOUSE_LEFT_CLICK:
        return handleClick(view);
    case MOUSE_LEFT_HELD:
        handleHeldButton(view);
        break;
    case KEY_ESCAPE:
        return true;
    case KEY_UP:
    case MOUSE_WHEEL_UP:
        scrollUp(view);
        break;
    case KEY_DOWN:
    case MOUSE_WHEEL_DOWN:
        scrollDown(view);
        break;
    case KEY_HOME:
        view.top = 0;
        drawAddressRows(view);
        break;
    case KEY_END:
        view.top = bottomTop(listState.selection.selectedCount);
        drawAddressRows(view);
        break;
    case KEY_LEFT:
        if (view.columnOffset > 0) {
            --view.columnOffset;
        }
        drawAddressRows(view);
        break;
    case KEY_RIGHT:
        if (view.columnOffset < MAX_COLUMN_OFFSET) {
            ++view.columnOffset;
        }
        drawAddressRows(view);
        break;
    default:
        break;
    }
    return false;
}

// The status message and the selection; false when there is nothing to list.
bool prepareSelection() {
    if (!enoughCardsForAList()) {
        return false;
    }
    showStatus("BITTE WARTEN: SORTIERE..");
    buildSelection(LIST_ADDRESS);
    if (listState.selection.selectedCount == 0) {
        showStatus("FEHLER: KEINE ZUTREFFENDEN DATEN..");
        return false;
    }
    sortSelectionByName();
    showStatus("LISTE ZEIGEN");
    return true;
}

} // namespace

void showAddressList() {
    hidePointer();
    if (!prepareSelection()) {
        showPointer();
        return;
    }
    openListWindow(PLACE);
    drawWindow();
    AddressListView view;
    showPointer();
    drawAddressRows(view);
    while (!handleCommand(readListCommand(), view)) {
    }
    closeListWindow(PLACE);
}

void drawAddressRows(AddressListView& view) {
    hidePointer();
    const bool newTop = view.top != view.lastDrawnTop;
    for (int row = 1; row <= VISIBLE_ROWS && view.top + row <= listState.selection.selectedCount;
         ++row) {
        Text& text = view.rowTexts[static_cast<std::size_t>(row - 1)];
        if (newTop) {
            text = addressRow(
                listState.selection.entries[static_cast<std::size_t>(view.top + row - 1)]->card);
        }
        writeListRow(row, std::string_view(text).substr(static_cast<std::size_t>(view.columnOffset),
                                                        ADDRESS_ROW_SHOWN));
    }
    if (view.columnOffset != view.lastDrawnOffset) {
        view.lastDrawnOffset = view.columnOffset;
        moveHScrollThumb(view.columnOffset, HORIZONTAL_DIVISOR, BAR_FILL, HORIZONTAL_BAR);
        pause(10);
    }
    if (newTop) {
        view.lastDrawnTop = view.top;
        moveVScrollThumb(thumbPercent(view.top, listState.selection.selectedCount),
                         VERTICAL_DIVISOR, BAR_FILL, VERTICAL_BAR);
        pause(15);
    }
    showPointer();
}

void printAddressList() {
    hidePointer();
    showStatus("DRUCKE: ADRESS-LISTE");
    if (!printerReady()) {
        showStatus("FEHLER: DRUCKER NICHT BEREIT");
    } else {
        printListHeading();
        for (int entry = 0; entry < listState.selection.selectedCount; ++entry) {
            for (const Text& line : addressPrintLines(
                     listState.selection.entries[static_cast<std::size_t>(entry)]->card)) {
                printLine(line);
            }
            printLine("");
        }
        printLine("");
    }
    pause(90);
    showPointer();
}
