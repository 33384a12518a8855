/*
 * Builds each imported card at once into a node of its own and keeps beside it only the texts and
 * links needed later. Links can name cards that come later, so they are resolved at the end, from
 * keys to positions and from positions to ids. A position counts from 0 through the builder's own
 * cards and then those of its following parts. The order is addImportedCard and appendBuiltCards
 * as often as needed, then finishImportedCards or discardImportedCards. The builders own the nodes
 * until finishImportedCards gives them to the list.
 */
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
    return cardLabel(id, std::string(card.values[NAME]), std::string(card.values[FIRST_NAME]));
}

// One imported card on its way into its field texts, with the room that
// every card's texts pass through.
struct CardStoring {
    // The members are references, so a CardStoring lives only for the one fillCard call it is made
    // for.
    const ImportedCard& imported;
    int id = 0;
    const BuildOptions& options;
    CardTextInput& input;
    Diagnostics& diagnostics;
};

void storeDate(const CardStoring& storing, std::size_t field, PersonCard& card) {
    const std::string_view value = storing.imported.values[field];
    if (value.empty()) {
        return;
    }
    // A value that gives no date leaves the field as it was; the card itself is still imported.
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
    const std::string_view value = storing.imported.values[field];
    if (value.empty()) {
        return;
    }
    CardTextInput& input = storing.input;
    // The same input serves one text after another, so its result must be stored and reported
    // before the next text is read.
    readCardText(value, storing.options.keepCase, input);
    const std::size_t capacity = static_cast<std::size_t>(CARD_FIELDS[field].maxLength);
    CARD_FIELDS[field].store(card, input.text);
    // Nothing was lost, so there is nothing to warn about. Otherwise both reasons may apply: two
    // replaced characters in a text of 35 for a field of 30 give "2 characters replaced (code page
    // 437 lacks them), cut to 30 characters".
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
    // The stored form is read back from the card, so the message shows what the field really
    // holds; the store above must therefore come first.
    warn(storing.diagnostics, storing.imported.place,
         labelOf(storing.imported, storing.id) + ": " + std::string(FIELD_LABELS[field]) + " " +
             quotedForMessage(value) + ": " + what + "; stored as " +
             quotedForMessage(machine::cp437ToUtf8(CARD_FIELDS[field].read(card))));
}

// Fills the card of the id with the imported card's fields.
void fillCard(const CardStoring& storing, PersonCard& card) {
    // An id above 32767 does not fit here, but finishImportedCards then refuses the whole
    // building, so such a card never reaches the list.
    card.id = static_cast<std::int16_t>(storing.id);
    // Relations that finishImportedCards finds no target for keep what is filled in here, the
    // card's own id.
    card.fillRelations(card.id);
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        if (isDateField(field)) {
            storeDate(storing, field, card);
        } else {
            storeText(storing, field, card);
        }
    }
}

// The view points into builder.texts and is good only until the next keepText, which may move the
// characters.
std::string_view keptText(const CardBuilder& builder, KeptText text) {
    return std::string_view(builder.texts).substr(text.start, text.length);
}

KeptText keepText(CardBuilder& builder, std::string_view text) {
    // Start and length rather than a pointer, so that they stay right when texts grows or the
    // builder is moved. With 10 characters held, a text of 4 gets start 10 and length 4.
    const KeptText kept{builder.texts.size(), text.size()};
    builder.texts.append(text);
    return kept;
}

// The cards of a building by position: the builder's own, then those of the
// parts that follow it, each part's where it was built.
struct BuiltCards {
    // Plain pointers: the builder and its following parts must stay in place while a BuiltCards is
    // in use.
    std::vector<const CardBuilder*> builders;
    // The position of each builder's first card.
    std::vector<std::size_t> starts;
    std::size_t count = 0;
};

BuiltCards builtCardsOf(const CardBuilder& builder) {
    BuiltCards built;
    const auto add = [&built](const CardBuilder& part) {
        built.builders.push_back(&part);
        built.starts.push_back(built.count);
        built.count += part.kept.size();
    };
    add(builder);
    // Goes one level deep: cards in a part's own following would not be counted, so parts are
    // expected to have none.
    for (const CardBuilder& part : builder.following) {
        add(part);
    }
    return built;
}

// One card of a building, with the builder that holds its texts.
struct BuiltCard {
    const CardBuilder& builder;
    const KeptCard& card;
    int id = 0;
};

// The card at the position, which must be below built.count.
BuiltCard builtCardAt(const BuiltCards& built, std::size_t position) {
    // The last builder that starts at or before the position: a builder
    // without cards starts where the next one does.
    const auto after = std::upper_bound(built.starts.begin(), built.starts.end(), position);
    // With starts 0, 3, 3 the second builder is empty: position 3 finds the end, and one back is
    // the third builder, local 0. The first start is 0, so there is always an entry to step back
    // to.
    const auto index = static_cast<std::size_t>(after - built.starts.begin()) - 1;
    const CardBuilder& builder = *built.builders[index];
    const std::size_t local = position - built.starts[index];
    // The id comes from the part's own firstId, so it agrees with the position only if each part's
    // firstId follows the cards before it.
    return {builder, builder.kept[local], builder.firstId + static_cast<int>(local)};
}

SourcePlace placeOf(const BuiltCard& built) {
    return {built.builder.files[built.card.file], built.card.line};
}

std::string labelOf(const BuiltCard& built) {
    return cardLabel(built.id, std::string(keptText(built.builder, built.card.name)),
                     std::string(keptText(built.builder, built.card.firstName)));
}

// Calls visit(position, builder, local) for every card in position order.
template <typename Visit> void forEachBuiltCard(const BuiltCards& built, Visit visit) {
    // Walks the builders directly, which spares the search that builtCardAt makes for a single
    // position.
    for (std::size_t index = 0; index < built.builders.size(); ++index) {
        const CardBuilder& builder = *built.builders[index];
        for (std::size_t local = 0; local < builder.kept.size(); ++local) {
            visit(built.starts[index] + local, builder, local);
        }
    }
}

// Positions of the cards by key; a key used twice names its first card.
KeyTable positionsByKey(const BuiltCards& built, Diagnostics& diagnostics) {
    KeyTable positions = keyTableFor(built.count);
    forEachBuiltCard(
        built, [&](std::size_t position, const CardBuilder& builder, std::size_t local) {
            const KeptCard& kept = builder.kept[local];
            const std::string_view key = keptText(builder, kept.key);
            // A card without a key cannot be named by a relation, and several such cards are no
            // duplicates.
            if (key.empty()) {
                return;
            }
            // The answer is the position that holds the key: this card's own when the key is new,
            // an earlier one when it is taken. Visiting in position order is what makes the first
            // card win.
            const int found = addKey(positions, key, kept.keyPlace, static_cast<int>(position));
            if (found != static_cast<int>(position)) {
                const BuiltCard card = builtCardAt(built, position);
                warn(diagnostics, placeOf(card),
                     labelOf(card) + ": has the same id or UID as " +
                         labelOf(builtCardAt(built, static_cast<std::size_t>(found))) +
                         "; relations name that one");
            }
        });
    return positions;
}

// The position a link of the card at position names; -1 (and a warning) for
// a card not imported.
int targetOf(const CardBuilder& builder, const KeptLink& link, const KeyTable& positions,
             const BuiltCards& built, std::size_t position, Diagnostics& diagnostics) {
    const std::string_view target = keptText(builder, link.target);
    const int found = findKey(positions, target, link.targetPlace);
    if (found >= 0) {
        return found;
    }
    const BuiltCard card = builtCardAt(built, position);
    // Shows what follows the first "#". Without one, find gives npos, and adding 1 wraps to 0, so
    // the whole target is shown.
    const std::string_view shown = target.substr(target.find('#') + 1);
    warn(diagnostics, placeOf(card),
         labelOf(card) + ": relation to " +
             quotedForMessage(card.card.linksAreSlots ? shown : target) +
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
std::vector<RebuiltSlots> slotsOf(const BuiltCards& built, Diagnostics& diagnostics) {
    // The table must be complete before the first link is looked up, since a card may name one
    // that comes after it.
    const auto positions = positionsByKey(built, diagnostics);
    std::vector<RebuiltSlots> slots(built.count, RebuiltSlots{-1, -1, -1, -1, -1});
    // Relations to rebuild; none (and every rebuilt slot empty) when no card states any.
    std::vector<StatedRelations> stated;
    if (std::any_of(built.builders.begin(), built.builders.end(), [](const CardBuilder* builder) {
            return std::any_of(
                builder->kept.begin(), builder->kept.end(),
                [](const KeptCard& card) { return !card.linksAreSlots && card.linkCount > 0; });
        })) {
        // One entry for every card, also for those that state slots, because rebuildFamilies is
        // given positions as targets and its result is read by position.
        stated.resize(built.count);
    }
    forEachBuiltCard(built, [&](std::size_t i, const CardBuilder& builder, std::size_t local) {
        const KeptCard& card = builder.kept[local];
        for (std::size_t l = 0; l < card.linkCount; ++l) {
            const KeptLink& link = builder.links[card.firstLink + l];
            const int target = targetOf(builder, link, positions, built, i, diagnostics);
            // Drops links without a target, already warned about, and links of a card to itself,
            // which pass silently.
            if (target < 0 || target == static_cast<int>(i)) {
                continue;
            }
            if (card.linksAreSlots) {
                // Link kinds count from 1 and slots from 0. A second link of the same kind
                // replaces the first, whereas stated relations are collected in lists.
                slots[i][static_cast<int>(link.kind) - 1] = target;
            } else {
                addStated(stated[i], link.kind, target);
            }
        }
    });
    if (!stated.empty()) {
        forEachBuiltCard(built, [&](std::size_t i, const CardBuilder& builder, std::size_t local) {
            // Taken from the built card, so it is the value as stored; 0 stands for none. Cards
            // with slots get it too, as they may be targets of the others.
            const std::string_view sex = builder.nodes[local]->card.sex.text();
            stated[i].sex = sex.empty() ? 0 : sex.front();
        });
        const std::vector<RebuiltSlots> rebuilt = rebuildFamilies(stated);
        forEachBuiltCard(built, [&](std::size_t i, const CardBuilder& builder, std::size_t local) {
            // Cards that state their slots keep exactly those, even when a rebuilt relation
            // involves them.
            if (!builder.kept[local].linksAreSlots) {
                slots[i] = rebuilt[i];
            }
        });
    }
    return slots;
}

void appendMessages(Diagnostics& from, Diagnostics& to) {
    to.messages.insert(to.messages.end(), std::make_move_iterator(from.messages.begin()),
                       std::make_move_iterator(from.messages.end()));
    to.failed = to.failed || from.failed;
    // Leaves from empty and not failed, so handing it over a second time adds nothing.
    from = Diagnostics{};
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

void reserveForInput(CardBuilder& whole, std::size_t inputBytes) {
    // The room goes where addImportedCard builds: after parts, in the last.
    CardBuilder& builder = whole.following.empty() ? whole : whole.following.back();
    // A card's key, names and link targets take less than half its bytes in
    // a vCard or a CSV row, a link mostly more than a few, and a card more
    // than 32; where the guess falls short, they grow as ever.
    builder.texts.reserve(builder.texts.size() + inputBytes / 2);
    builder.links.reserve(builder.links.size() + inputBytes / 16);
    builder.kept.reserve(builder.kept.size() + inputBytes / 32);
}

// Counts what is kept, so a card that got no node because memory ran out is included.
std::size_t builtCount(const CardBuilder& builder) {
    std::size_t count = builder.kept.size();
    for (const CardBuilder& part : builder.following) {
        count += part.kept.size();
    }
    return count;
}

void addImportedCard(CardBuilder& whole, const ImportedCard& card) {
    // After parts, a card follows the last part's, and is built there.
    CardBuilder& builder = whole.following.empty() ? whole : whole.following.back();
    // Read before the card is added to kept, so that the first card gets firstId itself.
    const int id = builder.firstId + static_cast<int>(builder.kept.size());
    // Compared with the last name alone, so a run of cards from one file shares an entry, while
    // coming back to an earlier file adds its name again.
    if (builder.files.empty() || builder.files.back() != card.place.file) {
        builder.files.push_back(card.place.file);
    }
    KeptCard& kept = builder.kept.emplace_back();
    kept.file = static_cast<int>(builder.files.size()) - 1;
    kept.line = card.place.line;
    kept.key = keepText(builder, card.key);
    kept.linksAreSlots = card.linksAreSlots;
    kept.keyPlace = keyPlaceOf(card.key);
    kept.firstLink = builder.links.size();
    kept.linkCount = card.links.size();
    for (const ImportedLink& link : card.links) {
        builder.links.push_back(
            {link.kind, keepText(builder, link.target), keyPlaceOf(link.target)});
    }
    kept.name = keepText(builder, card.values[NAME]);
    kept.firstName = keepText(builder, card.values[FIRST_NAME]);
    // After the first failure no more nodes are made. From then on nodes is shorter than kept and
    // the two no longer match by index, so finishImportedCards has to give up before it uses them.
    CardNode* node = builder.outOfMemory ? nullptr : newCardNode(PersonCard{});
    if (node == nullptr) {
        // Keeps the place of the first card that failed, whatever follows.
        builder.outOfMemory = builder.outOfMemory.value_or(card.place);
        return;
    }
    builder.nodes.push_back(node);
    // Its warnings after those of every part before it.
    fillCard({card, id, builder.options, builder.input, whole.diagnostics}, node->card);
}

void appendBuiltCards(CardBuilder& builder, CardBuilder& part) {
    appendMessages(part.diagnostics, builder.diagnostics);
    // The earliest failure is the one reported, so part's counts only if none came before it.
    if (!builder.outOfMemory) {
        builder.outOfMemory = part.outOfMemory;
    }
    part.outOfMemory.reset();
    // May move the parts already in following, so no BuiltCards may be held across this call.
    builder.following.push_back(std::move(part));
    // Moving leaves plain members such as firstId at their old values; a new builder makes part
    // truly empty. Its firstId and options must be set again before it is reused.
    part = CardBuilder{};
}

bool finishImportedCards(CardBuilder& builder, CardList& list, Diagnostics& diagnostics) {
    const BuiltCards built = builtCardsOf(builder);
    const SourcePlace first = built.count == 0 ? SourcePlace{} : placeOf(builtCardAt(built, 0));
    // Every test that can fail comes before the first appendCardNode, which is how the list stays
    // unchanged on failure.
    if (!checkIdLimit(list.count, built.count, first, diagnostics)) {
        discardImportedCards(builder);
        return false;
    }
    appendMessages(builder.diagnostics, diagnostics);
    // Collects warnings and failures that a part still holds itself, such as those from cards
    // added after it was moved in; the builder's own go first.
    for (CardBuilder& part : builder.following) {
        appendMessages(part.diagnostics, diagnostics);
        if (!builder.outOfMemory) {
            builder.outOfMemory = part.outOfMemory;
        }
    }
    // Must precede slotsOf and the loop below, which expect a node for each kept card.
    if (builder.outOfMemory) {
        fail(diagnostics, *builder.outOfMemory, "not enough memory for the cards");
        discardImportedCards(builder);
        return false;
    }
    const std::vector<RebuiltSlots> slots = slotsOf(built, diagnostics);
    forEachBuiltCard(built, [&](std::size_t i, const CardBuilder& part, std::size_t local) {
        CardNode* const node = part.nodes[local];
        for (int kind = PARTNER; kind <= MOTHER; ++kind) {
            if (slots[i][kind - 1] >= 0) {
                // Turns a position into an id: with firstId 11, a target at position 2 is card 13.
                // Slots of -1 are skipped and keep what fillCard put there.
                node->card.setRelation(
                    static_cast<RelationKind>(kind),
                    static_cast<std::int16_t>(builder.firstId + slots[i][kind - 1]));
            }
        }
        // Appended in position order, so the cards stand in the list in the order of their ids.
        appendCardNode(list, node);
    });
    // The list owns the nodes now. Without this, discardImportedCards below would delete cards
    // that are in the list.
    builder.nodes.clear();
    for (CardBuilder& part : builder.following) {
        part.nodes.clear();
    }
    // Only a warning, as the cards are already appended. The test of built.count also keeps
    // built.count - 1 from wrapping below zero.
    if (list.count >= CARD_LIMIT && built.count > 0) {
        warn(diagnostics, placeOf(builtCardAt(built, built.count - 1)),
             std::to_string(list.count) +
                 " cards: the program loads them all, but enters new "
                 "cards only while there are fewer than " +
                 std::to_string(CARD_LIMIT));
    }
    // Comes last because built and the warning above still read the kept cards, texts and file
    // names.
    discardImportedCards(builder);
    return true;
}

// Frees the nodes of the parts before its own and may be called again without harm, as everything
// is cleared. options and firstId stay, so firstId must be set anew before building for a list
// that has grown.
void discardImportedCards(CardBuilder& builder) {
    for (CardBuilder& part : builder.following) {
        discardImportedCards(part);
    }
    builder.following.clear();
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
    // Checked before anything is built, so that an import too large costs no memory;
    // finishImportedCards checks again for builders filled card by card.
    if (!checkIdLimit(list.count, imported.size(),
                      imported.empty() ? SourcePlace{} : imported.front().place, diagnostics)) {
        return false;
    }
    CardBuilder builder;
    builder.options = options;
    // Must match the list as it is now; nothing may be appended to it before finishImportedCards
    // runs.
    builder.firstId = list.count + 1;
    for (const ImportedCard& card : imported) {
        addImportedCard(builder, card);
    }
    return finishImportedCards(builder, list, diagnostics);
}

} // namespace converter
