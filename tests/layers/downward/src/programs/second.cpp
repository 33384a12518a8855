// A second program beside it in the same folder.
#include "low/low.h"
