// Free date input to DD.MM.YYYY, and today's date.
#pragma once
#include "common/text_operations.h"

namespace cards {

inline constexpr std::string_view NO_DATE = "NO DATE";

common::Text normalizeDate(std::string_view text);
// Today as DD.MM.YYYY.
common::Text todayText();

} // namespace cards
