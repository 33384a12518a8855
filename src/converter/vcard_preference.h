// Which of a card's several TEL or ADR lines it takes: the home one marked
// preferred first, then a home one, one marked preferred, one without a
// type, any other (WORK, ...), and a mobile number last, so that it becomes
// the telephone only when there is no other. vCard 2.1 bare parameters
// (TEL;HOME;PREF:), TYPE=home,pref and PREF=1 all count.
#pragma once
#include "converter/vcard_lines.h"

namespace converter {

// Lower is better.
enum class Preference : int { HOME_PREFERRED, HOME, PREFERRED, UNTYPED, OTHER, MOBILE };

Preference preferenceOf(const ContentLine& line);

} // namespace converter
