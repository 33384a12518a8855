// The card's fields by their position in CARD_FIELDS (the order of the card
// form), with the labels the card form gives them; and the relation slots
// with the labels of the relation buttons. The converter names fields by
// these labels in CSV headers and in its messages.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "cards/card_fields.h"

namespace converter {

constexpr std::size_t SALUTATION = 0;
constexpr std::size_t FIRST_NAME = 1;
constexpr std::size_t NAME = 2;
constexpr std::size_t SEX = 3;
constexpr std::size_t BIRTH_NAME = 4;
constexpr std::size_t BORN_ON = 5;
constexpr std::size_t BORN_IN = 6;
constexpr std::size_t DIED_ON = 7;
constexpr std::size_t DIED_IN = 8;
constexpr std::size_t COUNTRY = 9;
constexpr std::size_t POSTCODE = 10;
constexpr std::size_t TOWN = 11;
constexpr std::size_t STREET = 12;
constexpr std::size_t PHONE = 13;
constexpr std::size_t FAX = 14;
constexpr std::size_t PROFESSION = 15;
constexpr std::size_t TITLE = 16;
constexpr std::size_t REMARK = 17;

// The card form's labels; the two places are told apart by their dates.
inline constexpr std::array<std::string_view, cards::CARD_FIELD_COUNT> FIELD_LABELS = {
    "ANREDE",     "VORNAME",      "NAME",         "GESCHL", "GEB-NAME", "GEBOREN AM",
    "GEBOREN IN", "GESTORBEN AM", "GESTORBEN IN", "LAND",   "PLZ",      "ORT",
    "STRASSE",    "TELEFON",      "TELEFAX",      "BERUF",  "TITEL",    "REM"};

// The relation buttons' labels, indexed by RelationKind - 1.
inline constexpr std::array<std::string_view, 5> RELATION_LABELS = {"PARTNER", "GESCHW", "KIND",
                                                                    "VATER", "MUTTER"};

inline constexpr std::string_view ID_LABEL = "ID";

inline bool isDateField(std::size_t field) {
    return field == BORN_ON || field == DIED_ON;
}

} // namespace converter
