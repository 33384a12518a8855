// What a typed character becomes in a line editor field of a kind: capitals
// for small letters, the German letters as capitals (ß stays), refusals by
// kind. Both programs' line editors type by this table.
#pragma once
#include "common/text_operations.h"

namespace common {

// The character to place for the typed code page 437 code, 0 when the kind
// refuses it ("/", 123-126 and the codes from 128 other than the German
// letters are refused by every kind).
unsigned char typedCharacterOf(FieldType kind, unsigned char typed);

} // namespace common
