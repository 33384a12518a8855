#include "converter/card_building.h"

#include <algorithm>
#include <iterator>

#include "cards/card_fields.h"
#include "converter/card_columns.h"
#include "converter/exported_cards.h"
#include "converter/family_rebuild.h"
#include "converter/key_table.h"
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

SourcePlace placeOf(const CardBuilder& builder, const KeptCard& card) {
    return {builder.files[card.file], card.line};
}

std::string_view keptText(const CardBuilder& builder, KeptText text) {
    return std::string_view(builder.texts).substr(text.start, text.length);
}

KeptText keepText(CardBuilder& builder, std::string_view text) {
    const KeptText kept{builder.texts.size(), text.size()};
    builder.texts.append(text);
    return kept;
}

std::string labelOf(const CardBuilder& builder, std::size_t position) {
    const KeptCard& card = builder.kept[position];
    return cardLabel(builder.firstId + static_cast<int>(position),
                     std::string(keptText(builder, card.name)),
                     std::string(keptText(builder, card.firstName)));
}

// Positions of the cards by key; a key used twice names its first card.
KeyTable positionsByKey(const CardBuilder& builder, Diagnostics& diagnostics) {
    KeyTable positions = keyTableFor(builder.kept.size());
    for (std::size_t i = 0; i < builder.kept.size(); ++i) {
        const std::string_view key = keptText(builder, builder.kept[i].key);
        if (key.empty()) {
            continue;
        }
        const int found = addKey(positions, key, static_cast<int>(i));
        if (found != static_cast<int>(i)) {
            warn(diagnostics, placeOf(builder, builder.kept[i]),
                 labelOf(builder, i) + ": has the same id or UID as " +
                     labelOf(builder, static_cast<std::size_t>(found)) +
                     "; relations name that one");
        }
    }
    return positions;
}

// The position a link names; -1 (and a warning) for a card not imported.
int targetOf(const KeptLink& link, const KeyTable& positions, const CardBuilder& builder,
             std::size_t position, Diagnostics& diagnostics) {
    const std::string_view target = keptText(builder, link.target);
    const int found = findKey(positions, target);
    if (found >= 0) {
        return found;
    }
    const KeptCard& card = builder.kept[position];
    const std::string_view shown = target.substr(target.find('#') + 1);
    warn(diagnostics, placeOf(builder, card),
         labelOf(builder, position) + ": relation to " +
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
std::vector<RebuiltSlots> slotsOf(const CardBuilder& builder, Diagnostics& diagnostics) {
    const std::vector<KeptCard>& kept = builder.kept;
    const auto positions = positionsByKey(builder, diagnostics);
    std::vector<RebuiltSlots> slots(kept.size(), RebuiltSlots{-1, -1, -1, -1, -1});
    // Relations to rebuild; none (and every rebuilt slot empty) when no card states any.
    std::vector<StatedRelations> stated;
    if (std::any_of(kept.begin(), kept.end(), [](const KeptCard& card) {
            return !card.linksAreSlots && card.linkCount > 0;
        })) {
        stated.resize(kept.size());
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (std::size_t l = 0; l < kept[i].linkCount; ++l) {
            const KeptLink& link = builder.links[kept[i].firstLink + l];
            const int target = targetOf(link, positions, builder, i, diagnostics);
            if (target < 0 || target == static_cast<int>(i)) {
                continue;
            }
            if (kept[i].linksAreSlots) {
                slots[i][static_cast<int>(link.kind) - 1] = target;
            } else {
                addStated(stated[i], link.kind, target);
            }
        }
    }
    if (!stated.empty()) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string_view sex = builder.nodes[i]->card.sex.text();
            stated[i].sex = sex.empty() ? 0 : sex.front();
        }
        const std::vector<RebuiltSlots> rebuilt = rebuildFamilies(stated);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!kept[i].linksAreSlots) {
                slots[i] = rebuilt[i];
            }
        }
    }
    return slots;
}

void appendMessages(Diagnostics& from, Diagnostics& to) {
    to.messages.insert(to.messages.end(), std::make_move_iterator(from.messages.begin()),
                       std::make_move_iterator(from.messages.end()));
    to.failed = to.failed || from.failed;
    from = Diagnostics{};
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

void reserveForInput(CardBuilder& builder, std::size_t inputBytes) {
    // A card's key, names and link targets take less than half its bytes in
    // a vCard or a CSV row, a link mostly more than a few, and a card more
    // than 32; where the guess falls short, they grow as ever.
    builder.texts.reserve(builder.texts.size() + inputBytes / 2);
    builder.links.reserve(builder.links.size() + inputBytes / 16);
    builder.kept.reserve(builder.kept.size() + inputBytes / 32);
}

void addImportedCard(CardBuilder& builder, const ImportedCard& card) {
    const int id = builder.firstId + static_cast<int>(builder.kept.size());
    if (builder.files.empty() || builder.files.back() != card.place.file) {
        builder.files.push_back(card.place.file);
    }
    KeptCard& kept = builder.kept.emplace_back();
    kept.file = static_cast<int>(builder.files.size()) - 1;
    kept.line = card.place.line;
    kept.key = keepText(builder, card.key);
    kept.firstLink = builder.links.size();
    kept.linkCount = card.links.size();
    for (const ImportedLink& link : card.links) {
        builder.links.push_back({link.kind, keepText(builder, link.target)});
    }
    kept.linksAreSlots = card.linksAreSlots;
    kept.name = keepText(builder, card.values[NAME]);
    kept.firstName = keepText(builder, card.values[FIRST_NAME]);
    CardNode* node = builder.outOfMemory ? nullptr : newCardNode(PersonCard{});
    if (node == nullptr) {
        builder.outOfMemory = builder.outOfMemory.value_or(card.place);
        return;
    }
    builder.nodes.push_back(node);
    fillCard({card, id, builder.options, builder.input, builder.diagnostics}, node->card);
}

void appendBuiltCards(CardBuilder& builder, CardBuilder& part) {
    const std::size_t textShift = builder.texts.size();
    const std::size_t linkShift = builder.links.size();
    builder.texts.append(part.texts);
    for (KeptLink link : part.links) {
        link.target.start += textShift;
        builder.links.push_back(link);
    }
    // The part's files in the builder's list (a part's cards come from one).
    std::vector<int> files(part.files.size());
    for (std::size_t file = 0; file < part.files.size(); ++file) {
        if (builder.files.empty() || builder.files.back() != part.files[file]) {
            builder.files.push_back(part.files[file]);
        }
        files[file] = static_cast<int>(builder.files.size()) - 1;
    }
    for (KeptCard card : part.kept) {
        card.file = files[static_cast<std::size_t>(card.file)];
        card.key.start += textShift;
        card.name.start += textShift;
        card.firstName.start += textShift;
        card.firstLink += linkShift;
        builder.kept.push_back(card);
    }
    builder.nodes.insert(builder.nodes.end(), part.nodes.begin(), part.nodes.end());
    part.nodes.clear();
    appendMessages(part.diagnostics, builder.diagnostics);
    if (!builder.outOfMemory) {
        builder.outOfMemory = part.outOfMemory;
    }
    discardImportedCards(part);
}

bool finishImportedCards(CardBuilder& builder, CardList& list, Diagnostics& diagnostics) {
    const std::vector<KeptCard>& kept = builder.kept;
    const SourcePlace first = kept.empty() ? SourcePlace{} : placeOf(builder, kept.front());
    if (!checkIdLimit(list.count, kept.size(), first, diagnostics)) {
        discardImportedCards(builder);
        return false;
    }
    appendMessages(builder.diagnostics, diagnostics);
    if (builder.outOfMemory) {
        fail(diagnostics, *builder.outOfMemory, "not enough memory for the cards");
        discardImportedCards(builder);
        return false;
    }
    const std::vector<RebuiltSlots> slots = slotsOf(builder, diagnostics);
    for (std::size_t i = 0; i < builder.nodes.size(); ++i) {
        PersonCard& card = builder.nodes[i]->card;
        for (int kind = PARTNER; kind <= MOTHER; ++kind) {
            if (slots[i][kind - 1] >= 0) {
                card.setRelation(static_cast<RelationKind>(kind),
                                 static_cast<std::int16_t>(builder.firstId + slots[i][kind - 1]));
            }
        }
        appendCardNode(list, builder.nodes[i]);
    }
    builder.nodes.clear();
    if (list.count >= CARD_LIMIT && !kept.empty()) {
        warn(diagnostics, placeOf(builder, kept.back()),
             std::to_string(list.count) +
                 " cards: the program loads them all, but enters new "
                 "cards only while there are fewer than " +
                 std::to_string(CARD_LIMIT));
    }
    discardImportedCards(builder);
    return true;
}

void discardImportedCards(CardBuilder& builder) {
    for (CardNode* node : builder.nodes) {
        delete node;
    }
    builder.nodes.clear();
    builder.kept.clear();
    builder.links.clear();
    builder.texts.clear();
    builder.files.clear();
    builder.diagnostics = Diagnostics{};
    builder.outOfMemory.reset();
}

bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         CardList& list, Diagnostics& diagnostics) {
    if (!checkIdLimit(list.count, imported.size(),
                      imported.empty() ? SourcePlace{} : imported.front().place, diagnostics)) {
        return false;
    }
    CardBuilder builder;
    builder.options = options;
    builder.firstId = list.count + 1;
    for (const ImportedCard& card : imported) {
        addImportedCard(builder, card);
    }
    return finishImportedCards(builder, list, diagnostics);
}

} // namespace converter
