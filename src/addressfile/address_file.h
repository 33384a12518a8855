#pragma once
// Address files: headerless sequences of 345-byte card records.
#include "common/text_operations.h"

// The name of the file last saved or loaded, at most 12 characters.
extern Text currentFileName;

// How a save ended: written, cancelled with Esc, given an empty name (nothing
// happens then), or refused by the disk (its DOS error in the status line).
enum class SaveOutcome { SAVED, CANCELLED, NO_NAME, FAILED };

SaveOutcome saveAddressFile();
void loadAddressFile();
Text askFileNameForSave();
Text askFileNameForLoad();
