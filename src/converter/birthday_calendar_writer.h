// The birthdays of the cards as an iCalendar file (RFC 5545) for calendar
// programs: one yearly all-day event per living person with a full birth
// date, in list order. The rules are the README's (section on the converter).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/exported_cards.h"

namespace converter {

// A living person has neither a date nor a place of death on the card.
bool isLiving(const ExportedCard& card);

// The calendar in UTF-8 with CR LF line ends, lines folded at 75 octets.
// stamp (seconds since 1970, UTC) is every event's DTSTAMP: the time the
// cards were last changed. Warns (naming place) about a 29 February in a
// year without one and about a calendar without events.
std::string birthdayCalendarOf(const std::vector<ExportedCard>& cards, std::int64_t stamp,
                               const SourcePlace& place, Diagnostics& diagnostics);

} // namespace converter
