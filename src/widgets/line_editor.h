// The graphics line editor: typed input at the graphics pen with a maximum
// length, a field kind and editing keys.
#pragma once
#include "common/text_operations.h"

namespace widgets {

// Returns the accepted text, an empty text, or CANCEL_MARK.
common::Text editLine(int maxLength, common::FieldType kind, std::string_view initialText);
// Fills n cells at the pen with the fill colour; the pen stays.
void clearCells(int n);
// Whether the editor accepts the text on Enter (dates normalised beforehand).
bool textAccepted(common::FieldType kind, std::string_view text);

} // namespace widgets
