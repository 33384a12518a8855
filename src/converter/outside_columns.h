// The columns of the CSV files that contacts programs export (Google
// Contacts, Outlook, Thunderbird; their English names, case aside) and which
// card field each fills. Of several addresses, voice numbers and fax numbers
// a row gives, the card takes the most preferred as a vCard's are taken
// (vcard_preference.h): home before one without a type before work, a
// mobile number only without another; Google's numbered groups ("Address 1 -
// Street", "Phone 2 - Value") by the type their "- Type" or "- Label" cell
// gives in the row. An address's parts go into the fields as a vCard's ADR
// (vcard_address.h).
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/imported_card.h"
#include "converter/vcard_preference.h"

namespace converter {

// Where a column's cells go.
enum class OutsideRole {
    FIELD,
    // Joined to the field after a blank (a middle name after the first name).
    FIELD_AFTER,
    // The whole name, for a row without first and last name: its last word
    // is the family name (as a vCard's FN).
    FULL_NAME,
    BIRTH_YEAR,
    BIRTH_MONTH,
    BIRTH_DAY,
    STREET,
    EXTENDED,
    POST_OFFICE_BOX,
    TOWN,
    POSTCODE,
    COUNTRY,
    VOICE,
    FAX,
    // A number that is the fax or the voice number as the group's type says.
    NUMBER,
    // The type of a Google group ("* Home", "Work", "Mobile", "Home Fax").
    GROUP_TYPE
};

struct OutsideColumn {
    std::size_t cell = 0;
    OutsideRole role = OutsideRole::FIELD;
    std::size_t field = 0;
    // The address or number group it belongs to, and that group's preference
    // when its name gives it (Home Street, Work Phone).
    int group = -1;
    Preference preference = Preference::UNTYPED;
};

struct OutsideLayout {
    std::vector<OutsideColumn> columns;
    // For each group, the cell of its "- Type" column, if it has one.
    std::vector<std::optional<std::size_t>> typeCells;
    // The header's cells that fill no field, as written.
    std::vector<std::string> unmapped;
};

// The layout of a header; its columns are empty when no cell names a column
// of a contacts program's export.
OutsideLayout outsideLayoutOf(std::span<const std::string> header);

// The card of a row (cells as many as the header's), into card's values; the
// columns passed over for a preferred one and the address parts that did not
// fit, for warnings.
struct OutsideRowNotes {
    std::vector<std::string> passedOver;
    std::vector<std::string> leftOut;
};
void readOutsideRow(const OutsideLayout& layout, std::span<const std::string> header,
                    std::span<const std::string> cells, ImportedCard& card, OutsideRowNotes& notes);

} // namespace converter
