#pragma once
// May include low, which it links.
#include "low/low.h"
