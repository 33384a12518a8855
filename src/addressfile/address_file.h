#pragma once
// Address files: headerless sequences of 345-byte card records.
#include "common/text_operations.h"

// The name of the file last saved or loaded, at most 12 characters.
extern Text currentFileName;

void saveAddressFile();
void loadAddressFile();
Text askFileNameForSave();
Text askFileNameForLoad();
