#pragma once
// The directory the program file was started from, as a DOS path ending in a
// backslash; set once at start. A program's own files are looked up there.
#include "common/text_operations.h"

extern Text startDirectory;
