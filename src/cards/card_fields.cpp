/*
 * Builds the table through which a card's text fields are read, stored and measured by index. Each
 * row comes from one pointer to member, which yields its three access functions and its capacity,
 * so these cannot refer to different fields.
 */
#include "cards/card_fields.h"

#include <type_traits>

using common::FieldType;

namespace cards {

namespace {

// With the member as a template argument each field gets a plain function of its own, whose
// address fits the table's function pointers.
template <auto FIELD> std::string_view readField(const PersonCard& card) {
    return (card.*FIELD).text();
}

template <auto FIELD> void storeField(PersonCard& card, std::string_view value) {
    (card.*FIELD).set(value);
}

template <auto FIELD> int storedLengthOf(const PersonCard& card) {
    return (card.*FIELD).length;
}

template <auto FIELD> constexpr int capacityOf() {
    // Inside decltype the card is never built. The expression's type is a reference, which has to
    // be stripped before capacity can be named.
    return std::remove_reference_t<decltype(PersonCard{}.*FIELD)>::capacity();
}

template <auto FIELD> constexpr CardField field(FieldType kind, bool fromRelative = false) {
    return {.maxLength = capacityOf<FIELD>(),
            .kind = kind,
            .fromRelative = fromRelative,
            .read = &readField<FIELD>,
            .store = &storeField<FIELD>,
            .storedLength = &storedLengthOf<FIELD>};
}

} // namespace

// Counting from 0, name is row 2 and sex row 3, as NAME_FIELD and SEX_FIELD expect; a row inserted
// before them shifts both. A missing row would still compile and leave null function pointers at
// the end.
const std::array<CardField, CARD_FIELD_COUNT> CARD_FIELDS{
    field<&PersonCard::salutation>(FieldType::any),
    field<&PersonCard::firstName>(FieldType::any),
    field<&PersonCard::name>(FieldType::any),
    field<&PersonCard::sex>(FieldType::noDigits),
    field<&PersonCard::birthName>(FieldType::any),
    field<&PersonCard::bornOn>(FieldType::date),
    field<&PersonCard::bornIn>(FieldType::any),
    field<&PersonCard::diedOn>(FieldType::date),
    field<&PersonCard::diedIn>(FieldType::any),
    field<&PersonCard::country>(FieldType::any),
    field<&PersonCard::postcode>(FieldType::digits, true),
    field<&PersonCard::town>(FieldType::any, true),
    field<&PersonCard::street>(FieldType::any, true),
    field<&PersonCard::phone>(FieldType::any, true),
    field<&PersonCard::fax>(FieldType::any, true),
    field<&PersonCard::profession>(FieldType::any),
    field<&PersonCard::title>(FieldType::any),
    field<&PersonCard::remark>(FieldType::any),
};

} // namespace cards
