// Typed input, messages and J/N questions of the text-mode installer: the
// line editor at the console's cursor, the status row at the bottom of the
// installer's panel, the blinking J/N question there, and the hardware cursor.
#pragma once
#include "common/text_operations.h"

namespace installer {

// Edits text in a field of maxLength cells that starts at the cursor, in the
// colours set by the caller, showing the hardware cursor meanwhile. Returns
// the accepted text, the empty text or CANCEL_MARK (Esc). A text that the kind
// refuses stays in the field to be corrected. The field is not redrawn at the
// end: after Esc it still shows the text as it was.
common::Text editLineText(int maxLength, common::FieldType kind, const common::Text& initialText);

// Writes text in the status row in colour 1 on colour 7; the empty text clears
// the row. Leaves the inner area as the window and those colours set.
void showTextStatus(const common::Text& text);

// Asks question in the status row, blinking "[J/N]" after it, until J or N is
// typed (either case); every other key is ignored. True for J. Leaves the
// status row empty, the inner area as the window and the question's colours.
bool askYesNoText(const common::Text& question);

// Writes n blanks from the cursor and puts the cursor back.
void clearTextCells(int n);

// The hardware cursor as an underline, or hidden (the installer hides it
// outside text input).
void cursorOn();
void cursorOff();

} // namespace installer
