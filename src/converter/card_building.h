#pragma once
// Imported cards into the card list: each value stored in its field in code
// page 437 (closest forms, capitals unless the case is kept, cut to the
// field's capacity, dates through the program's date rules), every change,
// cut or dropped date warned about once with its card; the cards appended
// with the ids after the list's last, and their links turned into relation
// slots among them.
#include <optional>
#include <string>
#include <vector>

#include "cards/card_list.h"
#include "converter/diagnostics.h"
#include "converter/imported_card.h"
#include "converter/key_table.h"
#include "converter/text_input.h"

namespace converter {

// The most cards an address file can number with its 16-bit ids.
constexpr int ID_LIMIT = 32767;

struct BuildOptions {
    bool keepCase = false;
};

// A text in CardBuilder::texts.
struct KeptText {
    std::size_t start = 0;
    std::size_t length = 0;
};

struct KeptLink {
    LinkKind kind = LinkKind::PARTNER;
    KeptText target;
    // keyPlaceOf the target, worked out where the card was built.
    KeyPlace targetPlace;
};

// What the building keeps of a card once it is built: enough for the
// relations among the cards and for the messages that name it.
struct KeptCard {
    // The file (an index into CardBuilder::files) and line it begins on.
    int file = 0;
    int line = 0;
    KeptText key;
    // keyPlaceOf the key, worked out where the card was built (in its part).
    KeyPlace keyPlace;
    // Its links in CardBuilder::links.
    std::size_t firstLink = 0;
    std::size_t linkCount = 0;
    bool linksAreSlots = false;
    // The name and the first name as read, for messages.
    KeptText name;
    KeptText firstName;
};

// Cards built one by one as a reader gives them, each into a node of its own
// at once, so that the imported cards need not all be held. The warnings of
// the building wait in diagnostics until the building is finished.
struct CardBuilder {
    BuildOptions options;
    // The id of the first card: one after the last of the list it will join.
    int firstId = 1;
    std::vector<std::string> files;
    std::vector<KeptCard> kept;
    std::vector<KeptLink> links;
    // The kept cards' keys, names and link targets, one after another.
    std::string texts;
    std::vector<CardNode*> nodes;
    Diagnostics diagnostics;
    // The card for which memory ran out, if it did.
    std::optional<SourcePlace> outOfMemory;
    // Room for one text on its way into its field.
    CardTextInput input;
    // Builders of parts read side by side whose cards follow this one's own,
    // in order (appendBuiltCards moves them here); they keep their texts.
    std::vector<CardBuilder> following;
};

// The cards built so far, the following parts' among them.
std::size_t builtCount(const CardBuilder& builder);

// Makes room, on the generous side, for what an input of that many bytes may
// add where addImportedCard builds, so that the kept texts and links grow
// without being copied (room that is not used is never touched).
void reserveForInput(CardBuilder& builder, std::size_t inputBytes);

// Builds the card into a node of its own and keeps what the relations and
// the messages need of it; after following parts, in the last of them.
void addImportedCard(CardBuilder& builder, const ImportedCard& card);

// For cards built in parts side by side, each part in a builder of its own
// whose firstId follows the cards before it: moves part after what builder
// holds, as if builder had built those cards itself (without copying them;
// its warnings join builder's). part is empty afterwards.
void appendBuiltCards(CardBuilder& builder, CardBuilder& part);

// Hands over the building's warnings, turns the links into relation slots
// and appends the cards to list, whose last id must be firstId - 1. False
// (list unchanged) with an error when the ids would pass ID_LIMIT or memory
// ran out. The builder is empty afterwards.
bool finishImportedCards(CardBuilder& builder, CardList& list, Diagnostics& diagnostics);

// Frees what was built and not appended (after a reading that failed).
void discardImportedCards(CardBuilder& builder);

// All steps at once for cards that were read whole: appends them to list;
// false (list unchanged) with an error when the ids would pass ID_LIMIT or
// memory runs out.
bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         CardList& list, Diagnostics& diagnostics);

} // namespace converter
