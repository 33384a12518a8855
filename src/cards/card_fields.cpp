#include "cards/card_fields.h"

#include <type_traits>

namespace {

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

const std::array<CardField, CARD_FIELD_COUNT> CARD_FIELDS{
    field<&PersonCard::salutation>(FIELD_ANY),
    field<&PersonCard::firstName>(FIELD_ANY),
    field<&PersonCard::name>(FIELD_ANY),
    field<&PersonCard::sex>(FIELD_NODIGITS),
    field<&PersonCard::birthName>(FIELD_ANY),
    field<&PersonCard::bornOn>(FIELD_DATE),
    field<&PersonCard::bornIn>(FIELD_ANY),
    field<&PersonCard::diedOn>(FIELD_DATE),
    field<&PersonCard::diedIn>(FIELD_ANY),
    field<&PersonCard::country>(FIELD_ANY),
    field<&PersonCard::postcode>(FIELD_DIGITS, true),
    field<&PersonCard::town>(FIELD_ANY, true),
    field<&PersonCard::street>(FIELD_ANY, true),
    field<&PersonCard::phone>(FIELD_ANY, true),
    field<&PersonCard::fax>(FIELD_ANY, true),
    field<&PersonCard::profession>(FIELD_ANY),
    field<&PersonCard::title>(FIELD_ANY),
    field<&PersonCard::remark>(FIELD_ANY),
};
