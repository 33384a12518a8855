#pragma once
// Includes only standard headers.
#include <string>
