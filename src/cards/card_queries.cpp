#include "cards/card_queries.h"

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
