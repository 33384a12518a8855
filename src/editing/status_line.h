#pragma once
// The status line and the date panel at the bottom of the main screen.
#include "common/text_operations.h"

void showStatus(std::string_view text);
void showDatePanel();
void showEditIndicator(std::string_view remaining, bool insert);
// Discards every key typed but not read yet.
void flushKeyboard();
