// The installer's screen: the blue background with the program's name
// scattered over it, the panel with its shadow, frames and title, the menu of
// five lines with its highlight, and the contact screen.
#pragma once
#include <array>

#include "common/text_operations.h"

namespace installer {

// The notice in the panel's foot row: exactly 51 characters.
extern const common::Text NOTICE_LINE;
// The contact screen's five lines of 36 characters, each starting with 17
// blanks; the fourth is empty.
extern const std::array<common::Text, 5> CONTACT_LINES;

constexpr int MENU_LINES = 5;

// Background, shadow, and the panel with its frames, title and notice.
void drawInstallerScreen();

// Clears the inner area and writes the five menu lines.
void drawMenu();

// Gives menu line previous (0: none) the plain colours and menu line current
// the highlight (light grey on blue, blinking), leaving the characters.
void highlightMenuLine(int previous, int current);

// Shows the contact lines until a key is read, then the menu again.
void showContactAddress();

} // namespace installer
