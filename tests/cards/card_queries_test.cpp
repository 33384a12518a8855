#include "cards/card_queries.h"

#include <gtest/gtest.h>

namespace {

// The search looks into name, birth name, first name, remark, birthplace,
// town and street, anywhere inside them, and nowhere else.
TEST(CardQueries, SearchFindsTheTextInsideTheSearchedFieldsOnly) {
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
    const Case cases[] = {
        {"MUELLER", true},  {"ELL", true},       {"SCHMIDT", true}, {"NN", true},
        {"BERN", true},     {"ULM", true},       {"OEL", true},     {"STR. 5", true},
        {"FRAU", false},    {"LAND", false},     {"555", false},    {"LEHR", false},
        {"mueller", false}, {"MUELLERS", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cardMatchesSearch(card, c.searched), c.found) << c.searched;
    }
}

} // namespace
