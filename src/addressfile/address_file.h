#pragma once
// Address files: headerless sequences of 345-byte card records.
#include "common/text_operations.h"

// How a save ended: written, cancelled with Esc, given an empty name (nothing
// happens then), or refused by the disk (its DOS error in the status line).
enum class SaveOutcome { SAVED, CANCELLED, NO_NAME, FAILED };

SaveOutcome saveAddressFile();
// Asks whether to save the unsaved cards (the current file's name followed by
// " SPEICHERN") and saves them on yes. False when a yes did not end in a save:
// the save failed (its error stays in the status line) or was given an empty
// name ("FUNKTION SPEICHERN ABGEBROCHEN.." is shown), so that what was to
// follow, a quit or a load, is given up and the cards are kept. No and Esc in
// the file-name dialog are the user's choice to go on without saving: true.
bool saveWhenAsked();
void loadAddressFile();
Text askFileNameForSave();
Text askFileNameForLoad();
