/*
 * Connects the editor rules to the console and the keyboard, and looks after the status row.
 * editLineText draws the field, feeds keys to applyTextEditorKey and redraws after each one,
 * starting over with the same text when the kind refuses it. showTextStatus and askYesNoText
 * switch the window to MESSAGE_ROW and back to INNER_AREA; cursor positions count from the
 * window's corner, so callers rely on that return.
 */
#include "installer/text_line_editor.h"

#include "installer/screen_areas.h"
#include "installer/text_editor_rules.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"

using common::Text;

namespace installer {

namespace {

constexpr int STATUS_BACKGROUND = 7;
constexpr int STATUS_COLOUR = 1;
constexpr int QUESTION_COLOUR = 4;
constexpr int ANSWER_WIDTH = 8;
constexpr int BLINK_MILLISECONDS = 400;

struct FieldStart {
    int column = 1;
    int row = 1;
};

// Blanks the field and writes the text from its start.
void showFreshField(const FieldStart& start, int maxLength, const Text& text) {
    machine::goToText(start.column, start.row);
    clearTextCells(maxLength);
    machine::writeConsoleText(text);
}

// The text with one blank after it, which wipes a character just removed.
void showEditedField(const FieldStart& start, const TextEditor& editor) {
    // The single trailing blank covers one lost character; Ctrl+L loses them all, so the whole
    // field is wiped first.
    if (editor.blanked) {
        machine::goToText(start.column, start.row);
        clearTextCells(editor.maxLength);
    }
    machine::goToText(start.column, start.row);
    machine::writeConsoleText(editor.text + " ");
    machine::goToText(start.column + editor.column, start.row);
}

void editUntilEnd(const FieldStart& start, TextEditor& editor) {
    while (!editor.ended) {
        machine::setWaitSite("editLineText");
        const std::uint8_t character = machine::readKey();
        // A key without a character arrives as 0 followed by its scan code. Both are read
        // together, or the code would count as typed text: the 72 of Up would be an H.
        const std::uint8_t scanCode = character == 0 ? machine::readKey() : 0;
        applyTextEditorKey(editor, character, scanCode);
        if (editor.text != common::CANCEL_MARK) {
            showEditedField(start, editor);
        }
    }
}

void writeAnswerHint(const char* hint) {
    machine::clearTextWindow();
    machine::writeConsoleText(hint);
}

// Waits for J or N, blinking the hint meanwhile; true for J.
bool waitForAnswer() {
    for (;;) {
        machine::setWaitSite("askYesNoText");
        if (machine::keyWaiting()) {
            const std::uint8_t key = machine::readKey();
            if (key == 'J' || key == 'j') {
                return true;
            }
            if (key == 'N' || key == 'n') {
                return false;
            }
            // Other waiting keys are dropped one after another before the hint blinks again. An
            // answer typed during a blink is noticed only after the remaining waits, up to 800 ms
            // later.
            continue;
        }
        writeAnswerHint("[J/N]");
        machine::sleepMilliseconds(BLINK_MILLISECONDS);
        writeAnswerHint("[ / ]");
        machine::sleepMilliseconds(BLINK_MILLISECONDS);
    }
}

} // namespace

Text editLineText(int maxLength, common::FieldType kind, const Text& initialText) {
    // Taken before anything is drawn, since every redraw returns to this cell.
    const FieldStart start{machine::textColumn(), machine::textRow()};
    cursorOn();
    TextEditor editor;
    editor.maxLength = maxLength;
    editor.kind = kind;
    Text working = initialText;
    do {
        showFreshField(start, maxLength, working);
        // A refused text is edited again: this clears ended, without which editUntilEnd would
        // return at once.
        startTextEditor(editor, working);
        machine::goToText(start.column + editor.column, start.row);
        editUntilEnd(start, editor);
        working = editor.text;
    } while (!textEditorAccepts(kind, editor.text));
    cursorOff();
    return editor.text;
}

void showTextStatus(const Text& text) {
    machine::setTextBackground(STATUS_BACKGROUND);
    machine::setTextColour(STATUS_COLOUR);
    useTextArea(MESSAGE_ROW);
    machine::clearTextWindow();
    machine::writeConsoleText(text);
    useTextArea(INNER_AREA);
}

bool askYesNoText(const Text& question) {
    const std::string screenBefore = machine::setScreenName("confirm");
    machine::setTextBackground(STATUS_BACKGROUND);
    machine::setTextColour(QUESTION_COLOUR);
    useTextArea(MESSAGE_ROW);
    machine::clearTextWindow();
    machine::writeConsoleText(question);
    const int n = static_cast<int>(question.size());
    // One blank separates question and answer: the 23 characters of VERZEICHNIS NEU ANLEGEN fill
    // columns 16 to 38, and the answer window is 40 to 47. A question of more than 40 characters
    // would push it past the row's right end at 64.
    const int answerLeft = MESSAGE_ROW.left + 1 + n;
    useTextArea({answerLeft, MESSAGE_ROW.top, answerLeft + ANSWER_WIDTH - 1, MESSAGE_ROW.top});
    machine::clearTextWindow();
    const bool yes = waitForAnswer();
    useTextArea(MESSAGE_ROW);
    machine::clearTextWindow();
    useTextArea(INNER_AREA);
    machine::setScreenName(screenBefore);
    return yes;
}

void clearTextCells(int n) {
    const int column = machine::textColumn();
    const int row = machine::textRow();
    for (int i = 0; i < n; ++i) {
        machine::writeTextCharacter(' ');
    }
    machine::goToText(column, row);
}

void cursorOn() {
    machine::setTextCursorVisible(true);
}

void cursorOff() {
    machine::setTextCursorVisible(false);
}

} // namespace installer
