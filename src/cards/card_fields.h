// The eighteen text fields of a card that a person enters and edits, in the
// order in which a new card is entered and an edited card tries them.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "cards/person_card.h"

namespace cards {

struct CardField {
    // The editor's maximum length: the field's capacity.
    int maxLength = 0;
    common::FieldType kind = common::FieldType::any;
    // A new relative starts from the current card's value (the address fields).
    bool fromRelative = false;
    // The field's text in a card, and storing a text into it (cut to capacity).
    std::string_view (*read)(const PersonCard&) = nullptr;
    void (*store)(PersonCard&, std::string_view) = nullptr;
    // The length byte as stored; a loaded file may hold one above capacity.
    int (*storedLength)(const PersonCard&) = nullptr;
};

constexpr std::size_t CARD_FIELD_COUNT = 18;

extern const std::array<CardField, CARD_FIELD_COUNT> CARD_FIELDS;

// Positions in CARD_FIELDS of the fields with rules of their own: the name is
// asked again while empty, the sex until it is M or W.
constexpr std::size_t NAME_FIELD = 2;
constexpr std::size_t SEX_FIELD = 3;

} // namespace cards
