#include "converter/card_building.h"

#include <algorithm>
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

// The imported cards and the ids they get, for the messages that name them.
struct Building {
    const std::vector<ImportedCard>& imported;
    int firstId = 1;
    BuildOptions options;
};

std::string labelOf(const Building& building, std::size_t position) {
    const ImportedCard& card = building.imported[position];
    return cardLabel(building.firstId + static_cast<int>(position), card.values[NAME],
                     card.values[FIRST_NAME]);
}

void storeDate(const Building& building, std::size_t position, std::size_t field,
               PersonCard& card, Diagnostics& diagnostics) {
    const ImportedCard& imported = building.imported[position];
    const std::string& value = imported.values[field];
    if (value.empty()) {
        return;
    }
    const std::optional<Text> date = cardDateOf(value);
    if (!date) {
        warn(diagnostics, imported.place,
             labelOf(building, position) + ": " + std::string(FIELD_LABELS[field]) + " " +
                 quotedForMessage(value) + " is no full date; left out");
        return;
    }
    CARD_FIELDS[field].store(card, *date);
}

void storeText(const Building& building, std::size_t position, std::size_t field,
               PersonCard& card, Diagnostics& diagnostics) {
    const ImportedCard& imported = building.imported[position];
    const std::string& value = imported.values[field];
    if (value.empty()) {
        return;
    }
    const CardTextInput input = cardTextOf(value, building.options.keepCase);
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
         labelOf(building, position) + ": " + std::string(FIELD_LABELS[field]) + " " +
             quotedForMessage(value) + ": " + what + "; stored as " +
             quotedForMessage(machine::cp437ToUtf8(CARD_FIELDS[field].read(card))));
}

// The card of the imported card at the position, with its id and fields.
void fillCard(const Building& building, std::size_t position, PersonCard& card,
              Diagnostics& diagnostics) {
    card.id = static_cast<std::int16_t>(building.firstId + static_cast<int>(position));
    card.fillRelations(card.id);
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        if (isDateField(field)) {
            storeDate(building, position, field, card, diagnostics);
        } else {
            storeText(building, position, field, card, diagnostics);
        }
    }
}

// Positions of the cards by key; a key used twice names its first card.
std::unordered_map<std::string, int> positionsByKey(const Building& building,
                                                    Diagnostics& diagnostics) {
    std::unordered_map<std::string, int> positions;
    positions.reserve(building.imported.size());
    for (std::size_t i = 0; i < building.imported.size(); ++i) {
        const ImportedCard& card = building.imported[i];
        if (card.key.empty()) {
            continue;
        }
        const auto [found, added] = positions.try_emplace(card.key, static_cast<int>(i));
        if (!added) {
            warn(diagnostics, card.place,
                 labelOf(building, i) + ": has the same id or UID as " +
                     labelOf(building, static_cast<std::size_t>(found->second)) +
                     "; relations name that one");
        }
    }
    return positions;
}

// The position a link of the card at position names; -1 (and a warning) for
// a card not imported.
int targetOf(const Building& building, std::size_t position, const ImportedLink& link,
             const std::unordered_map<std::string, int>& positions, Diagnostics& diagnostics) {
    if (const auto found = positions.find(link.target); found != positions.end()) {
        return found->second;
    }
    const ImportedCard& card = building.imported[position];
    const std::string_view target = link.target;
    const std::string_view shown = target.substr(target.find('#') + 1);
    warn(diagnostics, card.place,
         labelOf(building, position) + ": relation to " +
             quotedForMessage(card.linksAreSlots ? shown : target) +
             ", which is not among the imported cards; left out");
    return -1;
}

void addStated(StatedRelations& s, LinkKind kind, int target) {
    switch (kind) {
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

// Slots as the CSV rows state them, and relations rebuilt into slots for the
// vCards; positions, -1 for none.
std::vector<RebuiltSlots> slotsOf(const Building& building, const std::vector<CardNode*>& nodes,
                                  Diagnostics& diagnostics) {
    const std::vector<ImportedCard>& imported = building.imported;
    const auto positions = positionsByKey(building, diagnostics);
    std::vector<RebuiltSlots> slots(imported.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    // Relations to rebuild; none (and every rebuilt slot empty) when no card states any.
    std::vector<StatedRelations> stated;
    if (std::any_of(imported.begin(), imported.end(), [](const ImportedCard& card) {
            return !card.linksAreSlots && !card.links.empty();
        })) {
        stated.resize(imported.size());
    }
    for (std::size_t i = 0; i < imported.size(); ++i) {
        for (const ImportedLink& link : imported[i].links) {
            const int target = targetOf(building, i, link, positions, diagnostics);
            if (target < 0 || target == static_cast<int>(i)) {
                continue;
            }
            if (imported[i].linksAreSlots) {
                slots[i][static_cast<int>(link.kind) - 1] = target;
            } else {
                addStated(stated[i], link.kind, target);
            }
        }
    }
    if (!stated.empty()) {
        for (std::size_t i = 0; i < imported.size(); ++i) {
            const std::string_view sex = nodes[i]->card.sex.text();
            stated[i].sex = sex.empty() ? 0 : sex.front();
        }
        const std::vector<RebuiltSlots> rebuilt = rebuildFamilies(stated);
        for (std::size_t i = 0; i < imported.size(); ++i) {
            if (!imported[i].linksAreSlots) {
                slots[i] = rebuilt[i];
            }
        }
    }
    return slots;
}

// The error for more cards than the ids can number, if there are.
bool checkIdLimit(long listCount, std::size_t added, const SourcePlace& place,
                  Diagnostics& diagnostics) {
    if (listCount + static_cast<long>(added) <= ID_LIMIT) {
        return true;
    }
    fail(diagnostics, place,
         std::to_string(listCount + static_cast<long>(added)) +
             " cards: an address file numbers at most " + std::to_string(ID_LIMIT));
    return false;
}

} // namespace

bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         CardList& list, Diagnostics& diagnostics) {
    if (!checkIdLimit(list.count, imported.size(),
                      imported.empty() ? SourcePlace{} : imported.front().place, diagnostics)) {
        return false;
    }
    const Building building{imported, list.count + 1, options};
    std::vector<CardNode*> nodes;
    nodes.reserve(imported.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        CardNode* const node = newCardNode(PersonCard{});
        if (node == nullptr) {
            fail(diagnostics, imported[i].place, "not enough memory for the cards");
            for (CardNode* built : nodes) {
                delete built;
            }
            return false;
        }
        nodes.push_back(node);
        fillCard(building, i, node->card, diagnostics);
    }
    const std::vector<RebuiltSlots> slots = slotsOf(building, nodes, diagnostics);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (int kind = PARTNER; kind <= MOTHER; ++kind) {
            if (slots[i][kind - 1] >= 0) {
                nodes[i]->card.setRelation(
                    static_cast<RelationKind>(kind),
                    static_cast<std::int16_t>(building.firstId + slots[i][kind - 1]));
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
