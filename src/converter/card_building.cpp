#include "converter/card_building.h"

#include <unordered_map>

#include "cards/card_fields.h"
#include "converter/card_columns.h"
#include "converter/exported_cards.h"
#include "converter/family_rebuild.h"
#include "converter/outside_dates.h"
#include "converter/text_input.h"
#include "machine/code_page_437.h"

namespace converter {
namespace {

std::string labelOf(const ImportedCard& card, int id) {
    return cardLabel(id, card.values[NAME], card.values[FIRST_NAME]);
}

void storeDate(const ImportedCard& imported, std::size_t field, PersonCard& card,
               const std::string& label, Diagnostics& diagnostics) {
    const std::string& value = imported.values[field];
    if (value.empty()) {
        return;
    }
    const std::optional<Text> date = cardDateOf(value);
    if (!date) {
        warn(diagnostics, imported.place,
             label + ": " + std::string(FIELD_LABELS[field]) + " " + quotedForMessage(value) +
                 " is no full date; left out");
        return;
    }
    CARD_FIELDS[field].store(card, *date);
}

void storeText(const ImportedCard& imported, std::size_t field, const BuildOptions& options,
               PersonCard& card, const std::string& label, Diagnostics& diagnostics) {
    const std::string& value = imported.values[field];
    if (value.empty()) {
        return;
    }
    const CardTextInput input = cardTextOf(value, options.keepCase);
    const std::size_t capacity = static_cast<std::size_t>(CARD_FIELDS[field].maxLength);
    CARD_FIELDS[field].store(card, input.text);
    if (input.replaced == 0 && input.text.size() <= capacity) {
        return;
    }
    std::string what;
    if (input.replaced > 0) {
        what = std::to_string(input.replaced) +
               (input.replaced == 1 ? " character" : " characters") +
               " replaced (code page 437 lacks them)";
    }
    if (input.text.size() > capacity) {
        what += (what.empty() ? "cut to " : ", cut to ") + std::to_string(capacity) + " characters";
    }
    warn(diagnostics, imported.place,
         label + ": " + std::string(FIELD_LABELS[field]) + " " + quotedForMessage(value) + ": " +
             what + "; stored as " +
             quotedForMessage(machine::cp437ToUtf8(CARD_FIELDS[field].read(card))));
}

PersonCard cardOf(const ImportedCard& imported, int id, const BuildOptions& options,
                  Diagnostics& diagnostics) {
    PersonCard card;
    card.id = static_cast<std::int16_t>(id);
    card.fillRelations(card.id);
    const std::string label = labelOf(imported, id);
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        if (isDateField(field)) {
            storeDate(imported, field, card, label, diagnostics);
        } else {
            storeText(imported, field, options, card, label, diagnostics);
        }
    }
    return card;
}

// Positions of the cards by key; a key used twice names its first card.
std::unordered_map<std::string, int> positionsByKey(const std::vector<ImportedCard>& imported,
                                                    int firstId, Diagnostics& diagnostics) {
    std::unordered_map<std::string, int> positions;
    for (std::size_t i = 0; i < imported.size(); ++i) {
        const std::string& key = imported[i].key;
        if (key.empty()) {
            continue;
        }
        const auto [found, added] = positions.emplace(key, static_cast<int>(i));
        if (!added) {
            warn(diagnostics, imported[i].place,
                 labelOf(imported[i], firstId + static_cast<int>(i)) +
                     ": has the same id or UID as " +
                     labelOf(imported[found->second], firstId + found->second) +
                     "; relations name that one");
        }
    }
    return positions;
}

// The position a link names; -1 (and a warning) for a card not imported.
int targetOf(const ImportedLink& link, const std::unordered_map<std::string, int>& positions,
             const ImportedCard& card, int id, Diagnostics& diagnostics) {
    const auto found = positions.find(link.target);
    if (found != positions.end()) {
        return found->second;
    }
    const std::string_view shown = std::string_view(link.target).substr(link.target.find('#') + 1);
    warn(diagnostics, card.place,
         labelOf(card, id) + ": relation to " +
             quotedForMessage(card.linksAreSlots ? shown : link.target) +
             ", which is not among the imported cards; left out");
    return -1;
}

// Slots as the CSV rows state them, and relations rebuilt into slots for the
// vCards; positions, -1 for none.
std::vector<RebuiltSlots> slotsOf(const std::vector<ImportedCard>& imported,
                                  const std::vector<PersonCard>& cards, int firstId,
                                  Diagnostics& diagnostics) {
    const auto positions = positionsByKey(imported, firstId, diagnostics);
    std::vector<RebuiltSlots> slots(imported.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    std::vector<StatedRelations> stated(imported.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        const int id = firstId + static_cast<int>(i);
        stated[i].sex = cards[i].sex.text().empty() ? 0 : cards[i].sex.text().front();
        for (const ImportedLink& link : imported[i].links) {
            const int target = targetOf(link, positions, imported[i], id, diagnostics);
            if (target < 0 || target == static_cast<int>(i)) {
                continue;
            }
            if (imported[i].linksAreSlots) {
                slots[i][static_cast<int>(link.kind) - 1] = target;
                continue;
            }
            StatedRelations& s = stated[i];
            switch (link.kind) {
            case LinkKind::PARTNER:
                s.spouses.push_back(target);
                break;
            case LinkKind::SIBLING:
                s.siblings.push_back(target);
                break;
            case LinkKind::CHILD:
                s.children.push_back(target);
                break;
            case LinkKind::FATHER:
                s.fathers.push_back(target);
                break;
            case LinkKind::MOTHER:
                s.mothers.push_back(target);
                break;
            case LinkKind::PARENT:
                s.parents.push_back(target);
                break;
            }
        }
    }
    const std::vector<RebuiltSlots> rebuilt = rebuildFamilies(stated);
    for (std::size_t i = 0; i < imported.size(); ++i) {
        if (!imported[i].linksAreSlots) {
            slots[i] = rebuilt[i];
        }
    }
    return slots;
}

} // namespace

bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         CardList& list, Diagnostics& diagnostics) {
    const int firstId = list.count + 1;
    if (list.count + static_cast<long>(imported.size()) > ID_LIMIT) {
        fail(diagnostics, imported.empty() ? SourcePlace{} : imported.front().place,
             std::to_string(list.count + imported.size()) +
                 " cards: an address file numbers at most " + std::to_string(ID_LIMIT));
        return false;
    }
    std::vector<PersonCard> cards;
    cards.reserve(imported.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        cards.push_back(cardOf(imported[i], firstId + static_cast<int>(i), options, diagnostics));
    }
    const std::vector<RebuiltSlots> slots = slotsOf(imported, cards, firstId, diagnostics);
    std::vector<CardNode*> nodes;
    nodes.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (int kind = PARTNER; kind <= MOTHER; ++kind) {
            if (slots[i][kind - 1] >= 0) {
                cards[i].setRelation(static_cast<RelationKind>(kind),
                                     static_cast<std::int16_t>(firstId + slots[i][kind - 1]));
            }
        }
        CardNode* node = newCardNode(cards[i]);
        if (node == nullptr) {
            for (CardNode* made : nodes) {
                delete made;
            }
            fail(diagnostics, imported[i].place, "not enough memory for the cards");
            return false;
        }
        nodes.push_back(node);
    }
    for (CardNode* node : nodes) {
        appendCardNode(list, node);
    }
    if (list.count >= CARD_LIMIT && !imported.empty()) {
        warn(diagnostics, imported.back().place,
             std::to_string(list.count) +
                 " cards: the program loads them all, but enters new "
                 "cards only while there are fewer than " +
                 std::to_string(CARD_LIMIT));
    }
    return true;
}

} // namespace converter
