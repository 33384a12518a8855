// The SAVE and LOAD dialogs that ask for an address file's name.
#include "addressfile/address_file.h"
#include "editing/line_editor.h"
#include "shell/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

namespace {

constexpr int FILE_NAME_LIMIT = 12;

void saveUnderDialog() {
    // Must be the same rectangle as in restoreUnderDialog. It reaches slightly beyond the frame
    // drawn by drawDialogFrame, so the whole dialog disappears on restoring.
    saveUnder({170, 205, 465, 300});
}
void restoreUnderDialog() {
    restoreUnder({170, 205, 465, 300});
}

void drawDialogFrame(std::string_view iconName) {
    drawBox(BOX_RAISED, 0, 8, {175, 205, 465, 295}, "");
    drawIcon(iconName, 200, 220);
}

// The file field: the word left of the middle, the name written at (325, 274).
void drawFileField() {
    drawBox(BOX_SUNKEN, 7, 0, {200, 270, 440, 285}, "DATEINAME               ");
}

void drawSaveInstructions() {
    drawBox(BOX_SUNKEN, 0, 6, {240, 220, 440, 255}, "");
    setDrawingColour(14);
    writeText(247, 225, "SAVE: CLICK DISK  -ICON");
    writeText(247, 235, "EDIT: CLICK FILE -FIELD");
    writeText(247, 245, "EXIT: TYPE  ESC- BUTTON");
}

Text editFileName(std::string_view startText) {
    movePen(325, 274);
    return editLine(FILE_NAME_LIMIT, FIELD_ANY, startText).substr(0, FILE_NAME_LIMIT);
}

} // namespace

Text askFileNameForSave() {
    // Edits go to this copy; currentFileName changes only when the caller acts on the result.
    Text workingName = currentFileName;
    saveUnderDialog();
    drawDialogFrame("SAVE");
    drawSaveInstructions();
    drawFileField();
    if (!workingName.empty()) {
        setDrawingColour(7);
        writeText(325, 274, workingName);
    }
    limitPointer({170, 205, 465, 300});
    showPointer();
    Text result;
    for (bool decided = false; !decided;) {
        const CommandCode code = readCommand();
        // The click area is the 30 by 30 square at (200, 220), where drawDialogFrame puts the
        // icon. Enter does the same, and either accepts an empty name.
        if ((code == MOUSE_LEFT_CLICK && pointerIn({200, 220, 230, 250})) || code == KEY_ENTER) {
            result = workingName;
            decided = true;
        } else if (code == KEY_ESCAPE) {
            result = CANCEL_MARK;
            decided = true;
        } else if (code == MOUSE_LEFT_CLICK && pointerIn({200, 270, 440, 285})) {
            hidePointer();
            workingName = editFileName(workingName);
            // Esc inside the field drops only the edit and leaves the dialog open. The name falls
            // back to currentFileName, not to an earlier edit made in this dialog.
            if (workingName == CANCEL_MARK) {
                workingName = currentFileName;
            }
            showPointer();
        }
    }
    hidePointer();
    restoreUnderDialog();
    limitPointer(WHOLE_SCREEN);
    return result;
}

// Unlike the save dialog this one has no command loop: editing starts at once in an empty field,
// and what the editor returns, CANCEL_MARK included, is the answer. It does not show the pointer,
// which loadAddressFile has hidden beforehand.
Text askFileNameForLoad() {
    saveUnderDialog();
    drawDialogFrame("LOAD");
    drawFileField();
    const Text result = editFileName("");
    restoreUnderDialog();
    limitPointer(WHOLE_SCREEN);
    return result;
}
