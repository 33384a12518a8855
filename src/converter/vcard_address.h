// The street field of a vCard address (ADR): the street, with the extended
// address and the post-office box after it, each where the street is empty
// or where it still fits the field; line breaks inside a component (as some
// contacts apps put the whole address into the extended part) become ", ".
#pragma once
#include <string>
#include <vector>

namespace converter {

// ADR's seven components, unescaped.
struct AddressParts {
    std::string postOfficeBox{};
    std::string extended{};
    std::string street{};
    std::string town{};
    std::string region{};
    std::string postcode{};
    std::string country{};
};

struct StreetChoice {
    std::string street{};
    // What did not fit, each as "extended address \"...\"", for a warning.
    std::vector<std::string> leftOut;
};

// The street field's text for a field of capacity characters (as the card
// stores them, in code page 437).
StreetChoice streetOf(const AddressParts& address, std::size_t capacity);

} // namespace converter
