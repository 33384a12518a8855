#include "converter/vcard_preference.h"

#include <array>
#include <string_view>

namespace converter {

Preference preferenceOf(const ContentLine& line) {
    // Types that say what kind of line it is rather than whose it is.
    static constexpr std::array<std::string_view, 6> NEUTRAL = {"home", "pref",   "voice",
                                                                "fax",  "postal", "parcel"};
    if (hasType(line, "cell") || hasType(line, "mobile")) {
        return Preference::MOBILE;
    }
    const bool home = hasType(line, "home");
    const bool preferred = hasType(line, "pref") || hasParameter(line, "PREF", "1");
    if (home) {
        return preferred ? Preference::HOME_PREFERRED : Preference::HOME;
    }
    if (preferred) {
        return Preference::PREFERRED;
    }
    return hasTypeBeside(line, NEUTRAL) ? Preference::OTHER : Preference::UNTYPED;
}

} // namespace converter
