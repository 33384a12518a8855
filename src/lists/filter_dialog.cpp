/*
 * Switches the list filter on and off and edits its criteria in a modal dialog, both working on
 * the shared listState.filter. The CRITERIA table drives the dialog: each row ties a label, its
 * boxes and the editor's settings to one FilterSettings member, and drawing, clicking and editing
 * all go through it. An edit is stored at once, so OK and Escape close the dialog alike and
 * neither undoes anything.
 */
#include "lists/filter_dialog.h"

#include <cstddef>

#include "common/pause.h"
#include "lists/list_state.h"
#include "lists/selection.h"
#include "machine/ready_report.h"
#include "main_screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "widgets/line_editor.h"
#include "widgets/status_line.h"

using cards::FilterSettings;
using common::FieldType;
using common::Text;
using toolkit::hidePointer;
using toolkit::Rectangle;
using toolkit::showPointer;

namespace lists {

namespace {

// The small bar inside the SWITCH icon: green while the filter is on.
constexpr Rectangle SWITCH_BAR{598, 352, 615, 356};
constexpr int SWITCH_ON_COLOUR = 2;
constexpr int SWITCH_OFF_COLOUR = 4;

constexpr Rectangle DIALOG{140, 190, 420, 420};
constexpr Rectangle DIALOG_INSIDE{150, 210, 410, 360};
constexpr Rectangle OK_ICON{380, 375, 410, 405};
constexpr Rectangle CLEAR_ICON{150, 375, 180, 405};

// One criterion of the dialog: its label box, its value box, where and how
// it is edited, and the text it edits.
struct CriterionRow {
    const char* label;
    Rectangle labelBox;
    Rectangle valueBox;
    int penX;
    int penY;
    int maxLength;
    FieldType kind;
    // A pointer to member, so the same drawing and editing code reaches whichever of the filter's
    // texts the row names.
    Text FilterSettings::*criterion;
};

// Index of the GESCHLECHT row in CRITERIA, counted from 0; it has to follow when rows are
// reordered or added before it.
constexpr std::size_t REQUIRED_SEX_ROW = 1;

const CriterionRow CRITERIA[] = {
    {"NAME",
     {165, 230, 280, 245},
     {290, 230, 390, 245},
     300,
     234,
     10,
     FieldType::any,
     &FilterSettings::namePrefix},
    {"GESCHLECHT",
     {165, 250, 280, 265},
     {290, 250, 320, 265},
     300,
     254,
     1,
     FieldType::any,
     &FilterSettings::requiredSex},
    {"PIN/PLZ",
     {165, 270, 280, 285},
     {290, 270, 350, 285},
     300,
     274,
     5,
     FieldType::digits,
     &FilterSettings::postcodePrefix},
    {"WOHNORT",
     {165, 290, 280, 305},
     {290, 290, 390, 305},
     300,
     294,
     10,
     FieldType::any,
     &FilterSettings::townPrefix},
    {"ALTER VON",
     {165, 310, 280, 325},
     {290, 310, 335, 325},
     300,
     314,
     3,
     FieldType::digits,
     &FilterSettings::ageFrom},
    {"ALTER BIS",
     {165, 330, 280, 345},
     {290, 330, 335, 345},
     300,
     334,
     3,
     FieldType::digits,
     &FilterSettings::ageTo},
};

void drawValue(const CriterionRow& row) {
    drawBox(toolkit::BoxStyle::sunken, 9, 0, row.valueBox, listState.filter.*row.criterion);
}

void drawDialog() {
    toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, DIALOG, "");
    toolkit::setFillColour(6);
    toolkit::fillRectangle(DIALOG_INSIDE.x1, DIALOG_INSIDE.y1, DIALOG_INSIDE.x2, DIALOG_INSIDE.y2);
    for (const CriterionRow& row : CRITERIA) {
        toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, row.labelBox, row.label);
        drawValue(row);
    }
    toolkit::drawIcon("OK", OK_ICON.x1, OK_ICON.y1);
    toolkit::drawIcon("KLO", CLEAR_ICON.x1, CLEAR_ICON.y1);
}

// The sex is asked again until it is empty, M or W, or cancelled.
bool answerTaken(std::size_t index, const Text& answer) {
    // The comparison is exact, so a lower-case m or w that reaches this point is asked again. The
    // other rows accept whatever the editor returns.
    return index != REQUIRED_SEX_ROW || answer.empty() || answer == "M" || answer == "W" ||
           answer == common::CANCEL_MARK;
}

void editCriterion(std::size_t index) {
    const CriterionRow& row = CRITERIA[index];
    Text& criterion = listState.filter.*row.criterion;
    hidePointer();
    // A refused answer is what the editor opens with again.
    Text answer = criterion;
    // The pen is set again for each round, so a repeated question opens at the row's own position.
    do {
        toolkit::movePen(row.penX, row.penY);
        answer = widgets::editLine(row.maxLength, row.kind, answer);
    } while (!answerTaken(index, answer));
    // Cancelling empties the criterion instead of keeping the old text: a town "BER" is gone after
    // a cancel. The mark is tested on the whole answer, before the cut to maxLength.
    criterion = answer == common::CANCEL_MARK
                    ? Text()
                    : answer.substr(0, static_cast<std::size_t>(row.maxLength));
    drawValue(row);
    showPointer();
}

void clearCriteria() {
    hidePointer();
    clearFilterSettings();
    // Only the values can have changed, so the labels and the frame are left alone.
    for (const CriterionRow& row : CRITERIA) {
        drawValue(row);
    }
    showPointer();
}

// A left click: every area the pointer is in acts; true when OK was clicked.
bool handleClick() {
    const bool closing = toolkit::pointerIn(OK_ICON);
    if (toolkit::pointerIn(CLEAR_ICON)) {
        clearCriteria();
    }
    for (std::size_t index = 0; index < std::size(CRITERIA); ++index) {
        // The index is passed on, not the row, because answerTaken recognises the sex row by its
        // position.
        if (toolkit::pointerIn(CRITERIA[index].valueBox)) {
            editCriterion(index);
        }
    }
    return closing;
}

} // namespace

void toggleFilter() {
    hidePointer();
    // Only the active flag flips: the criteria stay for the next time, and an existing selection
    // is not rebuilt here.
    listState.filter.active = !listState.filter.active;
    toolkit::setFillColour(listState.filter.active ? SWITCH_ON_COLOUR : SWITCH_OFF_COLOUR);
    toolkit::fillRectangle(SWITCH_BAR.x1, SWITCH_BAR.y1, SWITCH_BAR.x2, SWITCH_BAR.y2);
    widgets::showStatus(listState.filter.active ? "FILTER IST AKTIV" : "FILTER IST INAKTIV");
    common::pause(100);
    showPointer();
}

void editFilterSettings() {
    const std::string screenBefore = machine::setScreenName("dialog");
    hidePointer();
    // Saved before drawDialog paints over the area; restoreUnder with the same rectangle puts it
    // back at the end.
    toolkit::saveUnder(DIALOG);
    drawDialog();
    toolkit::limitPointer(DIALOG);
    showPointer();
    for (bool closing = false; !closing;) {
        switch (main_screen::readCommand()) {
        case main_screen::CommandCode::escape:
            closing = true;
            break;
        case main_screen::CommandCode::leftClick:
            closing = handleClick();
            break;
        default:
            break;
        }
    }
    hidePointer();
    toolkit::restoreUnder(DIALOG);
    toolkit::limitPointer(toolkit::WHOLE_SCREEN);
    showPointer();
    machine::setScreenName(screenBefore);
}

} // namespace lists
