// The SAVE and LOAD commands: the card list saved into and loaded from an
// address file of the start directory, and the dialogs that ask for its name.
#pragma once
#include "common/text_operations.h"

namespace file_commands {

// How a save ended: written, cancelled with Esc, given an empty name (nothing
// happens then), or refused by the disk (its DOS error in the status line).
enum class SaveOutcome { SAVED, CANCELLED, NO_NAME, FAILED };

// The SAVE command: asks for a name and saves the card list under it.
SaveOutcome saveCommand();
// Asks whether to save the unsaved cards (the current file's name followed by
// " SPEICHERN") and saves them on yes. False when a yes did not end in a save:
// the save failed (its error stays in the status line) or was given an empty
// name ("FUNKTION SPEICHERN ABGEBROCHEN.." is shown), so that what was to
// follow, a quit or a load, is given up and the cards are kept. No and Esc in
// the file-name dialog are the user's choice to go on without saving: true.
bool saveWhenAsked();
// The LOAD command: offers to save unsaved cards, asks for a name and
// replaces the card list by the file's cards.
void loadCommand();
common::Text askFileNameForSave();
common::Text askFileNameForLoad();

} // namespace file_commands
