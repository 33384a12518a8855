// The SAVE and LOAD dialogs that ask for an address file's name.
#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "machine/ready_report.h"
#include "main_screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "widgets/line_editor.h"

using common::Text;
using main_screen::CommandCode;
using toolkit::Rectangle;
using toolkit::writeText;

namespace file_commands {

namespace {

constexpr int FILE_NAME_LIMIT = 12;

// The screen area the dialog covers (its frame ends five rows higher), the
// disk icon and the file field.
constexpr Rectangle DIALOG_AREA{170, 205, 465, 300};
constexpr Rectangle DIALOG_FRAME{175, 205, 465, 295};
constexpr Rectangle DISK_ICON{200, 220, 230, 250};
constexpr Rectangle FILE_FIELD{200, 270, 440, 285};
constexpr Rectangle INSTRUCTIONS{240, 220, 440, 255};

void drawDialogFrame(std::string_view iconName) {
    toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, DIALOG_FRAME, "");
    // The corner (200, 220) is also DISK_ICON's top left, so picture and click area have to move
    // together.
    toolkit::drawIcon(iconName, 200, 220);
}

// The file field: the word left of the middle, the name written at (325, 274).
void drawFileField() {
    toolkit::drawBox(toolkit::BoxStyle::sunken, 7, 0, FILE_FIELD, "DATEINAME               ");
}

void drawSaveInstructions() {
    toolkit::drawBox(toolkit::BoxStyle::sunken, 0, 6, INSTRUCTIONS, "");
    toolkit::setDrawingColour(14);
    writeText(247, 225, "SAVE: CLICK DISK  -ICON");
    writeText(247, 235, "EDIT: CLICK FILE -FIELD");
    writeText(247, 245, "EXIT: TYPE  ESC- BUTTON");
}

// Edits at the spot where the save dialog writes the current name. The result, CANCEL_MARK
// included, is cut to 12 characters, so a longer mark would no longer match the callers' tests.
Text editFileName(std::string_view startText) {
    toolkit::movePen(325, 274);
    return widgets::editLine(FILE_NAME_LIMIT, common::FieldType::any, startText)
        .substr(0, FILE_NAME_LIMIT);
}

} // namespace

// Loops over commands until one decides: Enter or a click on the disk returns the working name,
// which may be empty, and Esc returns CANCEL_MARK. The card model is only read here; saveCommand
// acts on the result.
Text askFileNameForSave() {
    const std::string screenBefore = machine::setScreenName("dialog");
    Text workingName = cards::cardModel.fileName;
    // Must come before the first drawing, since restoreUnder later puts this area back. The call
    // needs no toolkit:: because its argument's type belongs to that namespace.
    saveUnder(DIALOG_AREA);
    drawDialogFrame("SAVE");
    drawSaveInstructions();
    drawFileField();
    if (!workingName.empty()) {
        toolkit::setDrawingColour(7);
        writeText(325, 274, workingName);
    }
    toolkit::limitPointer(DIALOG_AREA);
    toolkit::showPointer();
    Text result;
    for (bool decided = false; !decided;) {
        const CommandCode code = main_screen::readCommand();
        // The disk (rows 220 to 250) and the field (270 to 285) do not overlap, so the order of
        // these tests is free. Other commands and clicks elsewhere just lead to the next read.
        if ((code == CommandCode::leftClick && toolkit::pointerIn(DISK_ICON)) ||
            code == CommandCode::enter) {
            result = workingName;
            decided = true;
        } else if (code == CommandCode::escape) {
            result = common::CANCEL_MARK;
            decided = true;
        } else if (code == CommandCode::leftClick && toolkit::pointerIn(FILE_FIELD)) {
            toolkit::hidePointer();
            workingName = editFileName(workingName);
            // A cancelled edit does not close the dialog. It falls back to the model's name,
            // dropping earlier edits too: with A.DAT in the model, B.DAT typed and then a
            // cancelled edit, A.DAT is used.
            if (workingName == common::CANCEL_MARK) {
                workingName = cards::cardModel.fileName;
            }
            toolkit::showPointer();
        }
    }
    toolkit::hidePointer();
    toolkit::restoreUnder(DIALOG_AREA);
    toolkit::limitPointer(toolkit::WHOLE_SCREEN);
    machine::setScreenName(screenBefore);
    return result;
}

// Has no command loop: the editor starts at once with an empty field, and its result ends the
// dialog. The pointer stays hidden, as loadCommand left it.
Text askFileNameForLoad() {
    const std::string screenBefore = machine::setScreenName("dialog");
    toolkit::saveUnder(DIALOG_AREA);
    drawDialogFrame("LOAD");
    drawFileField();
    const Text result = editFileName("");
    toolkit::restoreUnder(DIALOG_AREA);
    toolkit::limitPointer(toolkit::WHOLE_SCREEN);
    machine::setScreenName(screenBefore);
    return result;
}

} // namespace file_commands
