/*
 * Tests the two questions put to a single card: whether it contains a searched text, and whether
 * it belongs in a list of a given kind under the filter. Both work on plain PersonCard objects
 * without a card list. The selection also depends on the global cardModel.today, because ages are
 * computed from it, so that test sets a fixed date and clears it at the end.
 */
#include "cards/card_queries.h"

#include <gtest/gtest.h>

#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"

using cards::FilterSettings;
using cards::ListKind;
using cards::PersonCard;

namespace {

// The search looks into name, birth name, first name, remark, birthplace,
// town and street, anywhere inside them, and nowhere else.
TEST(CardQueries, SearchFindsTheTextInsideTheSearchedFieldsOnly) {
    // Every field gets a different text, so a match can be traced to one field.
    PersonCard card;
    card.name.set("MUELLER");
    card.birthName.set("SCHMIDT");
    card.firstName.set("ANNA");
    card.remark.set("TANTE AUS BERN");
    card.bornIn.set("ULM");
    card.town.set("KOELN");
    card.street.set("RINGSTR. 5");
    card.salutation.set("FRAU");
    card.country.set("DEUTSCHLAND");
    card.phone.set("0221 555");
    card.profession.set("LEHRERIN");
    struct Case {
        const char* searched;
        bool found;
    };
    // The last two rows show the limits: the comparison distinguishes capitals, and the fields are
    // searched separately. MUELLERS would be found if the name MUELLER and the birth name SCHMIDT
    // were joined into one text.
    const Case cases[] = {
        {"MUELLER", true},  {"ELL", true},       {"SCHMIDT", true}, {"NN", true},
        {"BERN", true},     {"ULM", true},       {"OEL", true},     {"STR. 5", true},
        {"FRAU", false},    {"LAND", false},     {"555", false},    {"LEHR", false},
        {"mueller", false}, {"MUELLERS", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cards::cardMatchesSearch(card, c.searched), c.found) << c.searched;
    }
}

// The filter's questions, on one card each: the list kind's own condition
// always, the criteria only while the filter is active.
TEST(CardQueries, SelectionFollowsTheKindAndTheActiveFiltersCriteria) {
    // A fixed date makes the ages in the table constant. On the birthday itself the year just
    // completed is not yet counted, which puts mueller at 29.
    cards::cardModel.today = {10, 5, 2000};
    PersonCard mueller;
    mueller.name.set("M\x9ALLER");
    mueller.sex.set("W");
    mueller.postcode.set("50667");
    mueller.town.set("K\x99LN");
    mueller.phone.set("0221 1");
    mueller.bornOn.set("10.05.1970"); // 29 today, 30 from tomorrow
    PersonCard young;
    young.name.set("NEY");
    young.bornOn.set("01.01.2005"); // born after today: age -5
    PersonCard undated;
    undated.name.set("MUELLER");
    undated.sex.set("M");
    // One criterion set (none for a null member), the filter on or off.
    struct Case {
        // Names the row in the failure message.
        const char* what;
        const PersonCard* card;
        ListKind kind;
        bool active;
        common::Text FilterSettings::*criterion;
        const char* value;
        bool passes;
    };
    // Prefixes are compared byte for byte: M\x9A fits M\x9ALLER but not MUELLER. The kind's own
    // condition holds even with the filter off, so undated fails for phone and birthday lists. A
    // missing birth date counts as age 0, which fails from 18 but passes up to 18. The age -5 acts
    // as an unsigned 16-bit number, 65531, so young passes from 99 and fails up to 999.
    const Case cases[] = {
        {"inactive address", &undated, ListKind::address, false, nullptr, "", true},
        {"inactive phone without number", &undated, ListKind::phone, false, nullptr, "", false},
        {"inactive birthday without date", &undated, ListKind::birthday, false, nullptr, "", false},
        {"inactive criteria ignored", &undated, ListKind::address, false,
         &FilterSettings::namePrefix, "ZZ", true},
        {"active, all empty", &undated, ListKind::address, true, nullptr, "", true},
        {"name prefix M\x9A", &mueller, ListKind::address, true, &FilterSettings::namePrefix,
         "M\x9A", true},
        {"name prefix M\x9A, MUELLER", &undated, ListKind::address, true,
         &FilterSettings::namePrefix, "M\x9A", false},
        {"name prefix longer than name", &young, ListKind::address, true,
         &FilterSettings::namePrefix, "NEYER", false},
        {"name prefix small letters", &undated, ListKind::address, true,
         &FilterSettings::namePrefix, "mue", false},
        {"sex W", &mueller, ListKind::address, true, &FilterSettings::requiredSex, "W", true},
        {"sex W, empty sex", &young, ListKind::address, true, &FilterSettings::requiredSex, "W",
         false},
        {"postcode 506", &mueller, ListKind::phone, true, &FilterSettings::postcodePrefix, "506",
         true},
        {"postcode 507", &mueller, ListKind::phone, true, &FilterSettings::postcodePrefix, "507",
         false},
        {"town K\x99", &mueller, ListKind::birthday, true, &FilterSettings::townPrefix, "K\x99",
         true},
        {"town KO", &mueller, ListKind::birthday, true, &FilterSettings::townPrefix, "KO", false},
        {"age from 29", &mueller, ListKind::address, true, &FilterSettings::ageFrom, "29", true},
        {"age from 30", &mueller, ListKind::address, true, &FilterSettings::ageFrom, "30", false},
        {"age to 29", &mueller, ListKind::address, true, &FilterSettings::ageTo, "29", true},
        {"age to 28", &mueller, ListKind::address, true, &FilterSettings::ageTo, "28", false},
        {"no birth date, age from 18", &undated, ListKind::address, true, &FilterSettings::ageFrom,
         "18", false},
        {"no birth date, age to 18", &undated, ListKind::address, true, &FilterSettings::ageTo,
         "18", true},
        {"born after today, age from 99", &young, ListKind::address, true, &FilterSettings::ageFrom,
         "99", true},
        {"born after today, age to 999", &young, ListKind::address, true, &FilterSettings::ageTo,
         "999", false},
    };
    for (const Case& c : cases) {
        FilterSettings filter;
        filter.active = c.active;
        // The pointer to member lets one loop set whichever text the row names; the other criteria
        // stay empty and must not exclude a card. An empty upper limit, for example, does not stop
        // mueller, aged 29, in the name row.
        if (c.criterion != nullptr) {
            filter.*c.criterion = c.value;
        }
        // The limits as buildSelection reads them from the texts.
        int lowest = 0;
        int highest = 0;
        common::readInteger(filter.ageFrom, lowest);
        common::readInteger(filter.ageTo, highest);
        // The limits are passed as unsigned 16-bit numbers, the form in which the ages are
        // compared with them.
        EXPECT_EQ(cards::cardPassesSelection(*c.card, c.kind, filter,
                                             static_cast<std::uint16_t>(lowest),
                                             static_cast<std::uint16_t>(highest)),
                  c.passes)
            << c.what;
    }
    // today is shared by the whole test program, so a date left here would change results
    // elsewhere.
    cards::cardModel.today = {};
}

} // namespace
