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

using cards::CARD_FIELDS;
using cards::PersonCard;

namespace converter {
namespace {

// A text value as its field stores it, in UTF-8: without its outer blanks,
// in code page 437's forms, capitals unless the case is kept, cut to the
// field. What messages show of a card's name.
std::string storedForm(const std::string& value, std::size_t field, bool keepCase) {
    const common::Text text = cardTextOf(withoutOuterBlanks(value), keepCase).text;
    const auto capacity = static_cast<std::size_t>(CARD_FIELDS[field].maxLength);
    return machine::cp437ToUtf8(text.substr(0, capacity));
}

// One imported card on its way into its card: its texts, its id, the
// options and where the warnings go.
struct CardStoring {
    const ImportedCard& imported;
    int id = 0;
    const BuildOptions& options;
    Diagnostics& warnings;

    // How the warnings name the card: by its name as it will be stored
    // (made only for a warning; most cards have none).
    std::string label() const {
        return cardLabel(id, storedForm(imported.values[NAME], NAME, options.keepCase),
                         storedForm(imported.values[FIRST_NAME], FIRST_NAME, options.keepCase));
    }
};

void storeDate(const CardStoring& storing, std::size_t field, PersonCard& card) {
    const std::string& value = storing.imported.values[field];
    if (value.empty()) {
        return;
    }
    const std::optional<common::Text> date = cardDateOf(value);
    if (!date) {
        warn(storing.warnings, storing.imported.place,
             storing.label() + ": " + std::string(FIELD_LABELS[field]) + " " +
                 quotedForMessage(value) + " is no full date; left out");
        return;
    }
    CARD_FIELDS[field].store(card, *date);
    if (const std::string assumed = assumedOf(value); !assumed.empty()) {
        warn(storing.warnings, storing.imported.place,
             storing.label() + ": " + std::string(FIELD_LABELS[field]) + " " +
                 quotedForMessage(value) + " is ambiguous; read as " + *date + " (" + assumed +
                 ")");
    }
}

// A date of death before the date of birth is kept, with a warning.
void checkDeathAfterBirth(const CardStoring& storing, const PersonCard& card) {
    // Most cards have no date of death.
    const std::optional<CalendarDate> died = calendarDateOf(CARD_FIELDS[DIED_ON].read(card));
    if (!died) {
        return;
    }
    const std::optional<CalendarDate> born = calendarDateOf(CARD_FIELDS[BORN_ON].read(card));
    if (!born) {
        return;
    }
    const auto order = [](const CalendarDate& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    if (order(*died) < order(*born)) {
        warn(storing.warnings, storing.imported.place,
             storing.label() + ": " + std::string(FIELD_LABELS[DIED_ON]) + " " +
                 std::string(CARD_FIELDS[DIED_ON].read(card)) + " is before " +
                 std::string(FIELD_LABELS[BORN_ON]) + " " +
                 std::string(CARD_FIELDS[BORN_ON].read(card)) + "; kept as read");
    }
}

// The text is stored without its outer blanks, before it is cut.
void storeText(const CardStoring& storing, std::size_t field, PersonCard& card) {
    const std::string_view value = withoutOuterBlanks(storing.imported.values[field]);
    if (value.empty()) {
        return;
    }
    const CardTextInput input = cardTextOf(value, storing.options.keepCase);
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
    warn(storing.warnings, storing.imported.place,
         storing.label() + ": " + std::string(FIELD_LABELS[field]) + " " + quotedForMessage(value) +
             ": " + what + "; stored as " +
             quotedForMessage(machine::cp437ToUtf8(CARD_FIELDS[field].read(card))));
}

// Fills the card with its id and the imported card's fields.
void fillCard(const CardStoring& storing, PersonCard& card) {
    card.id = static_cast<std::int16_t>(storing.id);
    card.fillRelations(card.id);
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        if (isDateField(field)) {
            storeDate(storing, field, card);
        } else {
            storeText(storing, field, card);
        }
    }
    checkDeathAfterBirth(storing, card);
}

// The label of a built card, from its stored name (once every card has its node).
std::string labelOf(const CardBuilding& building, std::size_t position) {
    const PersonCard& card = building.cards[position].node->card;
    return cardLabel(building.firstId + static_cast<int>(position),
                     machine::cp437ToUtf8(card.name.text()),
                     machine::cp437ToUtf8(card.firstName.text()));
}

SourcePlace placeOf(const CardBuilding& building, std::size_t position) {
    const BuiltCard& card = building.cards[position];
    return {building.files[static_cast<std::size_t>(card.file)], card.line};
}

// Positions of the cards by key (views of the built cards' keys); a key used
// twice names its first card.
using KeyPositions = std::unordered_map<std::string_view, int>;

KeyPositions positionsByKey(const CardBuilding& building, Diagnostics& diagnostics) {
    KeyPositions positions;
    positions.reserve(building.cards.size());
    for (std::size_t i = 0; i < building.cards.size(); ++i) {
        const std::string& key = building.cards[i].key;
        if (key.empty()) {
            continue;
        }
        const auto [found, added] = positions.try_emplace(key, static_cast<int>(i));
        if (!added) {
            warn(diagnostics, placeOf(building, i),
                 labelOf(building, i) + ": has the same id or UID as " +
                     labelOf(building, static_cast<std::size_t>(found->second)) +
                     "; relations name that one");
        }
    }
    return positions;
}

// The position a link of the card at position names; -1 (and a warning) for
// a card not imported.
int targetOf(const CardBuilding& building, std::size_t position, const ImportedLink& link,
             const KeyPositions& positions, Diagnostics& diagnostics) {
    if (const auto found = positions.find(link.target); found != positions.end()) {
        return found->second;
    }
    const std::string_view target = link.target;
    const std::string_view shown = target.substr(target.find('#') + 1);
    warn(diagnostics, placeOf(building, position),
         labelOf(building, position) + ": relation to " +
             quotedForMessage(building.cards[position].linksAreSlots ? shown : target) +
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
std::vector<RebuiltSlots> slotsOf(const CardBuilding& building, Diagnostics& diagnostics) {
    const std::deque<BuiltCard>& cards = building.cards;
    std::vector<RebuiltSlots> slots(cards.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    // Without a link the keys name nothing: not even cards that share one
    // are worth a word.
    if (std::none_of(cards.begin(), cards.end(),
                     [](const BuiltCard& card) { return !card.links.empty(); })) {
        return slots;
    }
    const KeyPositions positions = positionsByKey(building, diagnostics);
    // Relations to rebuild; none (and every rebuilt slot empty) when no card states any.
    std::vector<StatedRelations> stated;
    if (std::any_of(cards.begin(), cards.end(), [](const BuiltCard& card) {
            return !card.linksAreSlots && !card.links.empty();
        })) {
        stated.resize(cards.size());
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (const ImportedLink& link : cards[i].links) {
            const int target = targetOf(building, i, link, positions, diagnostics);
            if (target < 0 || target == static_cast<int>(i)) {
                continue;
            }
            if (cards[i].linksAreSlots) {
                slots[i][static_cast<int>(link.kind) - 1] = target;
            } else {
                addStated(stated[i], link.kind, target);
            }
        }
    }
    if (!stated.empty()) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const std::string_view sex = cards[i].node->card.sex.text();
            stated[i].sex = sex.empty() ? 0 : sex.front();
        }
        const std::vector<RebuiltSlots> rebuilt = rebuildFamilies(stated);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!cards[i].linksAreSlots) {
                slots[i] = rebuilt[i];
            }
        }
    }
    return slots;
}

// The error for more cards than the ids can number, if there are.
bool checkIdLimit(long listCount, std::size_t added, const SourcePlace& place,
                  Diagnostics& diagnostics) {
    // Added up as long before the comparison: 32000 cards in the list take 767 more, and the 768th
    // is refused.
    if (listCount + static_cast<long>(added) <= ID_LIMIT) {
        return true;
    }
    fail(diagnostics, place,
         std::to_string(listCount + static_cast<long>(added)) +
             " cards: an address file numbers at most " + std::to_string(ID_LIMIT));
    return false;
}

} // namespace

void addImportedCard(CardBuilding& building, const ImportedCard& card) {
    const int position = static_cast<int>(building.cards.size());
    if (building.files.empty() || building.files.back() != card.place.file) {
        building.files.push_back(card.place.file);
    }
    BuiltCard& built = building.cards.emplace_back();
    built.file = static_cast<int>(building.files.size()) - 1;
    built.line = card.place.line;
    built.key = card.key;
    built.links = card.links;
    built.linksAreSlots = card.linksAreSlots;
    if (building.outOfMemory) {
        return;
    }
    built.node = cards::newCardNode(PersonCard{});
    if (built.node == nullptr) {
        building.outOfMemory = card.place;
        return;
    }
    const int id = building.firstId + position;
    fillCard({card, id, building.options, building.warnings}, built.node->card);
}

bool finishImportedCards(CardBuilding& building, cards::CardList& list, Diagnostics& diagnostics) {
    const std::deque<BuiltCard>& cards = building.cards;
    if (!checkIdLimit(list.count, cards.size(),
                      cards.empty() ? SourcePlace{} : placeOf(building, 0), diagnostics)) {
        discardImportedCards(building);
        return false;
    }
    for (std::string& message : building.warnings.messages) {
        diagnostics.messages.push_back(std::move(message));
    }
    if (building.outOfMemory) {
        fail(diagnostics, *building.outOfMemory, "not enough memory for the cards");
        discardImportedCards(building);
        return false;
    }
    const std::vector<RebuiltSlots> slots = slotsOf(building, diagnostics);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (const cards::RelationKind kind : cards::SLOT_KINDS) {
            if (slots[i][cards::relationSlotOf(kind)] >= 0) {
                cards[i].node->card.setRelation(
                    kind, static_cast<std::int16_t>(building.firstId +
                                                    slots[i][cards::relationSlotOf(kind)]));
            }
        }
        cards::appendCardNode(list, cards[i].node);
    }
    if (building.options.forAddressFile && list.count >= cards::CARD_LIMIT && !cards.empty()) {
        warn(diagnostics, placeOf(building, cards.size() - 1),
             std::to_string(list.count) +
                 " cards: the program loads them all, but enters new "
                 "cards only while there are fewer than " +
                 std::to_string(cards::CARD_LIMIT));
    }
    // The list holds the nodes now.
    building.cards.clear();
    discardImportedCards(building);
    return true;
}

void discardImportedCards(CardBuilding& building) {
    for (const BuiltCard& card : building.cards) {
        delete card.node;
    }
    building.files.clear();
    building.cards.clear();
    building.warnings = Diagnostics{};
    building.outOfMemory.reset();
}

bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         cards::CardList& list, Diagnostics& diagnostics) {
    CardBuilding building;
    building.options = options;
    building.firstId = list.count + 1;
    for (const ImportedCard& card : imported) {
        addImportedCard(building, card);
    }
    return finishImportedCards(building, list, diagnostics);
}

} // namespace converter
