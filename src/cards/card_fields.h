#pragma once
// The eighteen text fields of a card that the card form edits, in the order
// in which a new card is entered and an edited card tries them. Each names its
// row of the card form (CARD_FORM of the main screen), whose value box shows
// it; the editor writes at that box's top-left corner + (5, 5).
#include <array>
#include <cstddef>
#include <string_view>

#include "cards/person_card.h"

struct CardField {
    // Row of the card form that holds the field's label and value box.
    int formRow = 0;
    // The editor's maximum length: the field's capacity.
    int maxLength = 0;
    FieldType kind = FIELD_ANY;
    // A new relative starts from the current card's value (the address fields).
    bool fromRelative = false;
    // The field's text in a card, and storing a text into it (cut to capacity).
    std::string_view (*read)(const PersonCard&) = nullptr;
    void (*store)(PersonCard&, std::string_view) = nullptr;
};

constexpr std::size_t CARD_FIELD_COUNT = 18;

extern const std::array<CardField, CARD_FIELD_COUNT> CARD_FIELDS;

// Positions in CARD_FIELDS of the fields with rules of their own: the name is
// asked again while empty, the sex until it is M or W.
constexpr std::size_t NAME_FIELD = 2;
constexpr std::size_t SEX_FIELD = 3;

// The field shown in the row of the card form; none for the id's row and
// rows outside the form.
const CardField* cardFieldInRow(int formRow);

struct FormField;
// The field's row of the card form, with its value box.
const FormField& valueBoxOf(const CardField& field);
// Where the editor writes into a value box: its top-left corner + (5, 5).
constexpr int EDITOR_INSET = 5;
