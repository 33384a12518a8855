#pragma once
// Includes a header that no library lists.
#include "low/stray.h"
