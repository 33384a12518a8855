// The cards of a loaded address file as the export formats write them: texts
// in UTF-8, dates checked, a stable UID per card, and the relation slots
// resolved to positions in the list, with the card's whole family (every
// brother and sister of its ring, every child). The oddities that the
// program's loader accepts are warned about: a length byte above its field's
// capacity, a relation slot that names no card, an id out of place, a date
// that is no DD.MM.YYYY.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "converter/diagnostics.h"
#include "converter/outside_dates.h"

namespace converter {

// At most this many brothers and sisters, and children, are listed per card.
constexpr std::size_t LISTED_RELATIVES_LIMIT = 100;

// A UID: "urn:uuid:" and the 36 characters of a UUID.
constexpr std::size_t UID_LENGTH = 45;

struct ExportedCard {
    // The card as loaded; it lives in the list the cards were made from.
    const cards::PersonCard* card = nullptr;
    // The id as stored.
    int id = 0;
    std::optional<CalendarDate> bornOn;
    std::optional<CalendarDate> diedOn;
    // "urn:uuid:..." from the first name, the birth name (or the name) and
    // birth date and place; cards alike in these are told apart by their order.
    // In place (uidText reads it); all zero bytes unless the UIDs were asked
    // for (ExportedParts).
    std::array<char, UID_LENGTH> uid{};
    // Positions in the list of the card each slot names, by RelationKind - 1;
    // -1 for an empty slot or one that names no card.
    std::array<int, 5> slots{-1, -1, -1, -1, -1};
    // Positions: the ring after this card, in ring order; the child of the
    // slot followed by its ring.
    std::vector<int> siblings;
    std::vector<int> children;
};

inline std::string_view uidText(const ExportedCard& card) {
    return {card.uid.data(), card.uid.size()};
}

// Appends code page 437 text as UTF-8, each byte as its screen glyph (as
// machine::cp437ToUtf8 does).
void appendUtf8Of(std::string& out, std::string_view cp437);

// For each code page 437 byte the bytes a writer puts out for it: its UTF-8
// as appendUtf8Of gives it, then changed as the format wants (escaped,
// quotes doubled). At most seven bytes each.
struct ByteForm {
    std::array<char, 7> bytes{};
    std::uint8_t length = 0;
};
using ByteForms = std::array<ByteForm, 256>;

// The forms, from a writer's change of a UTF-8 text (nullptr: none).
ByteForms byteFormsOf(void (*change)(std::string& out, std::string_view utf8));

// Appends code page 437 text in the forms: appendUtf8Of and the change in one
// step.
void appendInForms(std::string& out, std::string_view cp437, const ByteForms& forms);

// The text of a field (position as in card_columns.h) in UTF-8, as stored.
std::string textOf(const ExportedCard& card, std::size_t field);

// Every field's text by position, into texts whose strings keep their capacity
// from card to card (the writers' way, which allocates almost nothing).
using CardTexts = std::array<std::string, cards::CARD_FIELD_COUNT>;
void fillTexts(const ExportedCard& card, CardTexts& texts);

// What the exported cards hold beyond what each card tells alone, as only
// some formats write it: the lists of brothers and sisters and of children,
// and the UIDs (left empty otherwise).
struct ExportedParts {
    bool relatives = true;
    bool uids = true;
};

// The list in its order; the cards refer to the list's cards, which must
// outlive them. place names the file the warnings are about: the address
// file, or a conversion's output.
std::vector<ExportedCard> exportedCardsOf(const cards::CardList& cards, const SourcePlace& place,
                                          Diagnostics& diagnostics, ExportedParts parts = {});

// "card 3 (MÜLLER, HANS)" for messages.
std::string cardLabel(int id, const std::string& name, const std::string& firstName);

} // namespace converter
