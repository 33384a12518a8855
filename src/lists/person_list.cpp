#include "lists/person_list.h"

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

constexpr Rectangle WINDOW{30, 190, 520, 410};
constexpr ListWindowPlace PLACE{WINDOW, {30, 190, 520, 325}};
constexpr Rectangle ROW_AREA{40, 200, 471, 340};
constexpr Rectangle VERTICAL_BAR{480, 200, 510, 340};
constexpr Rectangle VERTICAL_TRACK{480, 221, 510, 319};
constexpr Rectangle DOWN_ARROW{480, 320, 510, 340};
constexpr Rectangle UP_ARROW{480, 200, 510, 220};
constexpr Rectangle OK_ICON{480, 360, 510, 390};
constexpr Rectangle PRINTER_ICON{270, 360, 300, 390};
constexpr Rectangle UP_ICON{400, 360, 430, 390};
constexpr Rectangle DOWN_ICON{440, 360, 470, 390};
constexpr int VERTICAL_DIVISOR = 8;
constexpr int BAR_FILL = 6;

constexpr CounterBoxes COUNTERS{
    {40, 355, 110, 370}, {120, 355, 190, 370}, {40, 375, 110, 390}, {120, 375, 190, 390}};

void drawWindow() {
    drawBox(BOX_RAISED, 0, 8, WINDOW, "");
    drawBox(BOX_SUNKEN, 9, 0, ROW_AREA, "");
    drawVScrollBar(0, VERTICAL_DIVISOR, BAR_FILL, VERTICAL_BAR);
    drawIcon("OK", OK_ICON.x1, OK_ICON.y1);
    drawIcon("DRUCKER", PRINTER_ICON.x1, PRINTER_ICON.y1);
    drawIcon("UP", UP_ICON.x1, UP_ICON.y1);
    drawIcon("DOWN", DOWN_ICON.x1, DOWN_ICON.y1);
    drawCounters(COUNTERS, listState.selection.selectedCount, cardModel.cardList.count);
}

// The list's window state while it is open.
struct PersonListView {
    ListKind kind = LIST_PHONE;
    int top = 0;
};

void redraw(const PersonListView& view) {
    drawPersonRows(view.kind, view.top);
}

// The DOWN and UP icons: one row if the list can move, drawn in any case.
void stepDown(PersonListView& view) {
    if (view.top + VISIBLE_ROWS < listState.selection.selectedCount) {
        ++view.top;
    }
    redraw(view);
}

void stepUp(PersonListView& view) {
    if (view.top > 0) {
        --view.top;
    }
    redraw(view);
}

// A left click: every area the pointer is in acts; true when OK was clicked.
bool handleClick(PersonListView& view) {
    if (pointerIn(PRINTER_ICON)) {
        askToPrintList(WINDOW, [&view] { printPersonList(view.kind); });
    }
    if (pointerIn(DOWN_ICON)) {
        stepDown(view);
    }
    if (pointerIn(UP_ICON)) {
        stepUp(view);
    }
    if (pointerIn(VERTICAL_TRACK) && listState.selection.selectedCount > VISIBLE_ROWS) {
        view.top = topForTrackClick(listState.selection.selectedCount, mouseY());
        redraw(view);
    }
    return pointerIn(OK_ICON);
}

// The button held on an arrow scrolls; nothing is drawn when the list cannot move.
void handleHeldButton(PersonListView& view) {
    if (pointerIn(DOWN_ARROW) && view.top + VISIBLE_ROWS < listState.selection.selectedCount) {
        ++view.top;
        redraw(view);
    }
    if (pointerIn(UP_ARROW) && view.top > 0) {
        --view.top;
        redraw(view);
    }
}

// Handles one command; true when the window is to close.
bool handleCommand(CommandCode code, PersonListView& view) {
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
        stepUp(view);
        break;
    case KEY_DOWN:
    case MOUSE_WHEEL_DOWN:
        stepDown(view);
        break;
    case KEY_HOME:
        view.top = 0;
        redraw(view);
        break;
    case KEY_END:
        view.top = bottomTop(listState.selection.selectedCount);
        redraw(view);
        break;
    default:
        break;
    }
    return false;
}

// The status messages and the sorted selection; false when there is nothing
// to list.
bool prepareSelection(ListKind kind) {
    if (!enoughCardsForAList()) {
        return false;
    }
    showStatus("BITTE WARTEN: SORTIERE..");
    buildSelection(kind);
    if (listState.selection.selectedCount == 0) {
        showStatus("FEHLER: KEINE ZUTREFFENDE DATEN..");
        return false;
    }
    if (kind == LIST_BIRTHDAY) {
        sortSelectionByBirthday();
        showStatus("GEBURTSTAGE");
    } else {
        sortSelectionByName();
        showStatus("TELEFONLISTE");
    }
    return true;
}

} // namespace

void showPersonList(ListKind kind) {
    hidePointer();
    if (!prepareSelection(kind)) {
        showPointer();
        return;
    }
    openListWindow(PLACE);
    drawWindow();
    PersonListView view{kind, 0};
    showPointer();
    redraw(view);
    while (!handleCommand(readListCommand(), view)) {
    }
    closeListWindow(PLACE);
}

void drawPersonRows(ListKind kind, int top) {
    hidePointer();
    for (int row = 1; row <= VISIBLE_ROWS && top + row <= listState.selection.selectedCount;
         ++row) {
        writeListRow(
            row,
            personRow(kind,
                      listState.selection.entries[static_cast<std::size_t>(top + row - 1)]->card));
    }
    moveVScrollThumb(thumbPercent(top, listState.selection.selectedCount), VERTICAL_DIVISOR,
                     BAR_FILL, VERTICAL_BAR);
    showPointer();
    pause(15);
}

void printPersonList(ListKind kind) {
    hidePointer();
    showStatus(kind == LIST_BIRTHDAY ? "DRUCKE: GEBURTSTAGSLISTE" : "DRUCKE: TELEFONLISTE");
    if (!printerReady()) {
        showStatus("FEHLER: DRUCKER NICHT BEREIT");
    } else {
        printListHeading();
        for (int entry = 0; entry < listState.selection.selectedCount; ++entry) {
            printLine(personPrintLine(
                kind, listState.selection.entries[static_cast<std::size_t>(entry)]->card));
        }
        printLine("");
        printLine("");
    }
    pause(90);
    showPointer();
}
