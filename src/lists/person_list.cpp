/*
 * Shows the telephone or birthday list in a window and prints it. showPersonList first has the
 * shared selection in listState filled and sorted, then passes runListWindow the window frame, the
 * callbacks that draw and print rows, and the handler for commands. Drawing and printing both read
 * that selection, so it must be ready before either runs. The kind travels along in the callbacks
 * and decides the sort order, the row text and the print title.
 */
#include "lists/person_list.h"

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

using cards::ListKind;
using main_screen::CommandCode;
using toolkit::drawIcon;
using toolkit::pointerIn;
using toolkit::Rectangle;
using toolkit::showPointer;
using widgets::showStatus;

namespace lists {

namespace {

// A held arrow draws nothing where the list cannot move.
constexpr ListWindowLayout LAYOUT{
    .place = {{30, 190, 520, 410}, {30, 190, 520, 325}},
    .rowArea = {40, 200, 471, 340},
    .verticalBar = {480, 200, 510, 340},
    .verticalTrack = {480, 221, 510, 319},
    .downArrow = {480, 320, 510, 340},
    .upArrow = {480, 200, 510, 220},
    .okIcon = {480, 360, 510, 390},
    .printerIcon = {270, 360, 300, 390},
    .downIcon = {440, 360, 470, 390},
    .upIcon = {400, 360, 430, 390},
    .heldArrowAtEnd = HeldArrowAtEnd::DrawsNothing,
};

constexpr CounterBoxes COUNTERS{
    {40, 355, 110, 370}, {120, 355, 190, 370}, {40, 375, 110, 390}, {120, 375, 190, 390}};

// Draws the frame, icons and counters but no rows; those come from the drawing callback in the
// list.
void drawWindow() {
    drawListFrame(LAYOUT);
    drawIcon("OK", LAYOUT.okIcon.x1, LAYOUT.okIcon.y1);
    drawIcon("DRUCKER", LAYOUT.printerIcon.x1, LAYOUT.printerIcon.y1);
    drawIcon("UP", LAYOUT.upIcon.x1, LAYOUT.upIcon.y1);
    drawIcon("DOWN", LAYOUT.downIcon.x1, LAYOUT.downIcon.y1);
    drawCounters(COUNTERS, listState.selection.selectedCount, cards::cardModel.cardList.count);
}

// A left click: every area the pointer is in acts; true when OK was clicked.
bool handleClick(const OpenListWindow& list) {
    clickPrinterIcon(list);
    clickStepIcons(list);
    clickVerticalTrack(list);
    return pointerIn(LAYOUT.okIcon);
}

// Handles one command; true when the window is to close.
bool handleCommand(CommandCode code, const OpenListWindow& list) {
    switch (code) {
    case CommandCode::leftClick:
        return handleClick(list);
    case CommandCode::leftHeld:
        holdOnVerticalArrows(list);
        return false;
    default:
        return handleListKey(code, list);
    }
}

// The status messages and the sorted selection; false when there is nothing
// to list.
bool prepareSelection(ListKind kind) {
    if (!selectListEntries(kind, "FEHLER: KEINE ZUTREFFENDE DATEN..")) {
        return false;
    }
    // The sort order must match the kind, since rows and printout follow the order of the entries
    // as they stand.
    if (kind == ListKind::birthday) {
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
    toolkit::hidePointer();
    if (!prepareSelection(kind)) {
        // No window will run, so the pointer hidden above is brought back here.
        showPointer();
        return;
    }
    // The number of entries scrolled off above the first row. The drawing callback holds it by
    // reference, so a changed value shows at the next drawing, and the callback must not outlive
    // this call.
    int top = 0;
    const OpenListWindow list{LAYOUT, top, [kind, &top] { drawPersonRows(kind, top); },
                              [kind] { printPersonList(kind); }};
    runListWindow(list, drawWindow,
                  [&list](CommandCode code) { return handleCommand(code, list); });
}

// Row 1 shows entries[top], because top counts from 0 and rows from 1. With 10 entries and top 8,
// rows 1 and 2 show entries[8] and entries[9], and the loop stops at row 3.
void drawPersonRows(ListKind kind, int top) {
    toolkit::hidePointer();
    for (int row = 1; row <= VISIBLE_ROWS && top + row <= listState.selection.selectedCount;
         ++row) {
        writeListRow(
            row,
            personRow(kind,
                      listState.selection.entries[static_cast<std::size_t>(top + row - 1)]->card));
    }
    moveListThumb(LAYOUT, top);
    showPointer();
    common::pause(15);
}

// Works from the selection alone, so the scroll position has no effect on the printout.
void printPersonList(ListKind kind) {
    printSelection(
        kind == ListKind::birthday ? "DRUCKE: GEBURTSTAGSLISTE" : "DRUCKE: TELEFONLISTE",
        [kind](const cards::PersonCard& card) { printLine(personPrintLine(kind, card)); }, 2);
}

} // namespace lists
