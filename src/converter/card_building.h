// Imported cards into the card list: each value stored in its field in code
// page 437 (closest forms, capitals unless the case is kept, cut to the
// field's capacity, dates through the program's date rules), every change,
// cut or dropped date warned about once with its card; the cards appended
// with the ids after the list's last, and their links turned into relation
// slots among them.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_list.h"
#include "converter/diagnostics.h"
#include "converter/imported_card.h"

namespace converter {

// The most cards an address file can number with its 16-bit ids.
constexpr int ID_LIMIT = 32767;

struct BuildOptions {
    bool keepCase = false;
    // The cards go into an address file for the program, which warns when
    // they are more than the program enters.
    bool forAddressFile = true;
};

// A card built, and what the relations among the cards and the messages
// that name it need of the imported card.
struct BuiltCard {
    cards::CardNode* node = nullptr;
    // Where it begins: its file (in CardBuilding::files) and line.
    int file = 0;
    int line = 0;
    // What links of other cards name it by; empty when nothing can.
    std::string key;
    std::vector<ImportedLink> links;
    bool linksAreSlots = false;
};

// Cards built one by one as a reader gives them, each into a node of its own
// at once, so that the imported cards need not all be held. The warnings of
// the building wait until it is finished, after those of the reading.
struct CardBuilding {
    BuildOptions options;
    // The id of the first card: one after the last of the list it will join.
    int firstId = 1;
    std::vector<std::string> files;
    // In reading order (a deque: a card stays where it was built).
    std::deque<BuiltCard> cards;
    Diagnostics warnings;
    // The card for which memory ran out, if it did; no card is built after it.
    std::optional<SourcePlace> outOfMemory;
};

// Builds the card into a node of its own and keeps what the relations and
// the messages need of it.
void addImportedCard(CardBuilding& building, const ImportedCard& card);

// Hands over the building's warnings, turns the links into relation slots
// and appends the cards to list, whose last id must be firstId - 1. False
// (list unchanged) with an error when the ids would pass ID_LIMIT or memory
// ran out. The building is empty afterwards.
bool finishImportedCards(CardBuilding& building, cards::CardList& list, Diagnostics& diagnostics);

// Frees what was built and not appended (after a reading that failed).
void discardImportedCards(CardBuilding& building);

// All steps at once for cards that were read whole.
bool appendImportedCards(const std::vector<ImportedCard>& imported, const BuildOptions& options,
                         cards::CardList& list, Diagnostics& diagnostics);

} // namespace converter
