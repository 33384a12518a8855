#include "cards/card_fields.h"

#include <type_traits>

#include "shell/main_screen.h"

namespace {

template <auto FIELD> std::string_view readField(const PersonCard& card) {
    return (card.*FIELD).text();
}

template <auto FIELD> void storeField(PersonCard& card, std::string_view value) {
    (card.*FIELD).set(value);
}

template <auto FIELD> constexpr int capacityOf() {
    return std::remove_reference_t<decltype(PersonCard{}.*FIELD)>::capacity();
}

template <auto FIELD>
constexpr CardField field(int formRow, FieldType kind, bool fromRelative = false) {
    return {formRow,      capacityOf<FIELD>(), kind,
            fromRelative, &readField<FIELD>,   &storeField<FIELD>};
}

} // namespace

// Row 4 of the card form is the id, which is not edited.
const std::array<CardField, CARD_FIELD_COUNT> CARD_FIELDS{
    field<&PersonCard::salutation>(0, FIELD_ANY),
    field<&PersonCard::firstName>(1, FIELD_ANY),
    field<&PersonCard::name>(2, FIELD_ANY),
    field<&PersonCard::sex>(3, FIELD_NODIGITS),
    field<&PersonCard::birthName>(5, FIELD_ANY),
    field<&PersonCard::bornOn>(6, FIELD_DATE),
    field<&PersonCard::bornIn>(7, FIELD_ANY),
    field<&PersonCard::diedOn>(8, FIELD_DATE),
    field<&PersonCard::diedIn>(9, FIELD_ANY),
    field<&PersonCard::country>(10, FIELD_ANY),
    field<&PersonCard::postcode>(11, FIELD_DIGITS, true),
    field<&PersonCard::town>(12, FIELD_ANY, true),
    field<&PersonCard::street>(13, FIELD_ANY, true),
    field<&PersonCard::phone>(14, FIELD_ANY, true),
    field<&PersonCard::fax>(15, FIELD_ANY, true),
    field<&PersonCard::profession>(16, FIELD_ANY),
    field<&PersonCard::title>(17, FIELD_ANY),
    field<&PersonCard::remark>(18, FIELD_ANY),
};

const CardField* cardFieldInRow(int formRow) {
    for (const CardField& field : CARD_FIELDS) {
        if (field.formRow == formRow) {
            return &field;
        }
    }
    return nullptr;
}

const FormField& valueBoxOf(const CardField& field) {
    return CARD_FORM[field.formRow];
}
