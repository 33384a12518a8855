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

// One imported card on its way into its field texts, with the room that
// every card's texts pass through.
struct CardStoring {
    const ImportedCard& imported;
    int id = 0;
    const BuildOptions& options;
    CardTextInput& input;
    Diagnostics& diagnostics;
};

void storeDate(const CardStoring& storing, std::size_t field, PersonCard& card) {
    const std::string& value = storing.imported.values[field];
    if (value.empty()) {
        return;
    }
    const std::optional<Text> date = cardDateOf(value);
    if (!date) {
        warn(storing.diagnostics, storing.imported.place,
             labelOf(storing.imported, storing.id) + ": " + std::string(FIELD_LABELS[field]) + " " +
                 quotedForMessage(value) + " is no full date; left out");
        return;
    }
    CARD_FIELDS[field].store(card, *date);
}

void storeText(const CardStoring& storing, std::size_t field, PersonCard& card) {
    const std::string& value = storing.imported.values[field];
    if (value.empty()) {
        return;
    }
    CardTextInput& input = storing.input;
    readCardText(value, storing.options.keepCase, input);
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
    warn(storing.diagnostics, storing.imported.place,
         labelOf(storing.imported, storing.id) + ": " + std::string(FIELD_LABELS[field]) + " " +
             quotedForMessage(value) + ": " + what + "; stored as " +
             quotedForMessage(machine::cp437ToUtf8(CARD_FIELDS[field].read(card))));
}

// Fills the card of the id with the imported card's fields.
void fillCard(const CardStoring& storing, PersonCard& card) {
    card.id = static_cast<std::int16_t>(storing.id);
    card.fillRelations(card.id);
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        if (isDateField(field)) {
            storeDate(storing, field, card);
        } else {
            storeText(storing, field, card);
        }
    }
}

// Positions of the cards by key; a key used twice names its first card.
// The keys stay in the imported cards.
using KeyPositions = std::unordered_map<std::string_view, int>;

KeyPositions positionsByKey(const std::vector<ImportedCard>& imported, int firstId,
                            Diagnostics& diagnostics) {
    KeyPositions positions;
    positions.reserve(imported.size());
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
int targetOf(const ImportedLink& link, const KeyPositions& positions, const ImportedCard& card,
             int id, Diagnostics& diagnostics) {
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
                                  const std::vector<CardNode*>& nodes, int firstId,
                                  Diagnostics& diagnostics) {
    const auto positions = positionsByKey(imported, firstId, diagnostics);
    std::vector<RebuiltSlots> slots(imported.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    std::vector<StatedRelations> stated(imported.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        const int id = firstId + static_cast<int>(i);
        const std::string_view sex = nodes[i]->card.sex.text();
        stated[i].sex = sex.empty() ? 0 : sex.front();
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

// A node for every card, in no list yet; false (none kept) with an error
// when memory runs out.
bool allocateNodes(const std::vector<ImportedCard>& imported, std::vector<CardNode*>& nodes,
                   Diagnostics& diagnostics) {
    nodes.reserve(imported.size());
    for (const ImportedCard& card : imported) {
        CardNode* node = newCardNode(PersonCard{});
        if (node == nullptr) {
            for (CardNode* made : nodes) {
                delete made;
            }
            nodes.clear();
            fail(diagnostics, card.place, "not enough memory for the cards");
            return false;
        }
        nodes.push_back(node);
    }
    return true;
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
    std::vector<CardNode*> nodes;
    if (!allocateNodes(imported, nodes, diagnostics)) {
        return false;
    }
    CardTextInput input;
    for (std::size_t i = 0; i < imported.size(); ++i) {
        const int id = firstId + static_cast<int>(i);
        fillCard({imported[i], id, options, input, diagnostics}, nodes[i]->card);
    }
    const std::vector<RebuiltSlots> slots = slotsOf(imported, nodes, firstId, diagnostics);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PersonCard& card = nodes[i]->card;
        for (int kind = PARTNER; kind <= MOTHER; ++kind) {
            if (slots[i][kind - 1] >= 0) {
                card.setRelation(static_cast<RelationKind>(kind),
                                 static_cast<std::int16_t>(firstId + slots[i][kind - 1]));
            }
        }
        appendCardNode(list, nodes[i]);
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
