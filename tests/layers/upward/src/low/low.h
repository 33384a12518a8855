#pragma once
// Points up: low links nothing, yet includes a header of high.
#include "high/high.h"
