// The manual viewer: the manual on the whole screen, scrolled line by line
// with Up and Down, left with Esc.
#pragma once

namespace installer {

// Shows the manual; back to the installer's screen and menu afterwards (to
// the menu alone when the manual is missing).
void showManual();

} // namespace installer
