// A program on top: may include what it links.
#include "high/high.h"
