// The confirmation box, the product information and the closing screen.
#pragma once
#include "common/text_operations.h"

namespace main_screen {

// Modal yes/no box; returns with the pointer hidden and given the whole screen.
bool askYesNo(std::string_view prompt);
void showProductInfo();
// Writes the closing screen on the text console (after graphics mode is left).
void showExitScreen();

} // namespace main_screen
