/*
 * Ranks a parsed TEL or ADR line from its type flags; the first test that matches decides.
 */
#include "converter/vcard_preference.h"

namespace converter {

Preference preferenceOf(const ContentLine& line) {
    // Tested before home and preferred, so TEL;CELL;HOME;PREF still ranks last.
    if (hasType(line, LineType::CELL) || hasType(line, LineType::MOBILE)) {
        return Preference::MOBILE;
    }
    const bool home = hasType(line, LineType::HOME);
    const bool preferred = hasType(line, LineType::PREF) || line.preferredFirst;
    if (home) {
        return preferred ? Preference::HOME_PREFERRED : Preference::HOME;
    }
    if (preferred) {
        return Preference::PREFERRED;
    }
    // TYPE=VOICE alone leaves otherType false, so it counts as UNTYPED; WORK gives OTHER.
    return line.otherType ? Preference::OTHER : Preference::UNTYPED;
}

} // namespace converter
