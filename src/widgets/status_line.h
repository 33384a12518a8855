// The status line and the date panel at the bottom of the main screen.
#pragma once
#include "common/text_operations.h"
#include "toolkit/rectangle.h"

namespace widgets {

// The status line and the date panel beside it, at the bottom of the screen.
constexpr toolkit::Rectangle STATUS_LINE{0, 460, 498, 479};
constexpr toolkit::Rectangle DATE_PANEL{500, 460, 639, 479};

void showStatus(std::string_view text);
void showDatePanel();
void showEditIndicator(std::string_view remaining, bool insert);
// Discards every key typed but not read yet.
void flushKeyboard();

} // namespace widgets
