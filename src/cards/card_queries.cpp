/*
 * Decides which cards a search hits and which cards a list takes. Selection has two stages: the
 * list kind's own condition, then, with the filter active, the criteria. No card is changed, but
 * the age criterion depends on more than the arguments: ageInYears counts against cardModel.today,
 * which has to be set beforehand.
 */
#include "cards/card_queries.h"

#include "cards/date_arithmetic.h"

namespace cards {

// An empty searched text is found at the start of the first field, so every card matches it.
bool cardMatchesSearch(const PersonCard& card, std::string_view searched) {
    const std::string_view fields[] = {
        card.name.text(),   card.birthName.text(), card.firstName.text(), card.remark.text(),
        card.bornIn.text(), card.town.text(),      card.street.text()};
    for (const std::string_view field : fields) {
        if (field.find(searched) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

namespace {

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool kindConditionHolds(const PersonCard& card, ListKind kind) {
    switch (kind) {
    case ListKind::phone:
        return !card.phone.text().empty();
    case ListKind::birthday:
        return !card.bornOn.text().empty();
    case ListKind::address:
        break;
    }
    return true;
}

bool criteriaHold(const PersonCard& card, const FilterSettings& filter, std::uint16_t lowestAge,
                  std::uint16_t highestAge) {
    // An age of -1 becomes 65535 here. A card without a birth date counts as age 0, so an upper
    // limit alone lets it through.
    const auto age = static_cast<std::uint16_t>(ageInYears(card.bornOn.text()));
    return (filter.namePrefix.empty() || beginsWith(card.name.text(), filter.namePrefix)) &&
           (filter.requiredSex.empty() || card.sex.text() == filter.requiredSex) &&
           (filter.townPrefix.empty() || beginsWith(card.town.text(), filter.townPrefix)) &&
           (filter.postcodePrefix.empty() ||
            beginsWith(card.postcode.text(), filter.postcodePrefix)) &&
           (filter.ageFrom.empty() || age >= lowestAge) &&
           (filter.ageTo.empty() || age <= highestAge);
}

} // namespace

bool cardPassesSelection(const PersonCard& card, ListKind kind, const FilterSettings& filter,
                         std::uint16_t lowestAge, std::uint16_t highestAge) {
    if (!kindConditionHolds(card, kind)) {
        return false;
    }
    return !filter.active || criteriaHold(card, filter, lowestAge, highestAge);
}

} // namespace cards
