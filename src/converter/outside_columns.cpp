/*
 * Matches the header of a contacts CSV against fixed names and numbered group names, then uses the
 * resulting layout to fill a card from each row. outsideLayoutOf gives every recognised column a
 * role and ties columns of one address or number together by a group index. readOutsideRow walks
 * those columns several times, because a later choice depends on what earlier walks have put into
 * the card. The layout holds cell positions that are used without a bounds check, so header,
 * layout and row must belong together. Values that lose to a preferred one go into the notes.
 */
#include "converter/outside_columns.h"

#include <algorithm>
#include <array>

#include "cards/card_fields.h"
#include "converter/card_columns.h"
#include "converter/diagnostics.h"
#include "converter/vcard_address.h"

namespace converter {
namespace {

using R = OutsideRole;
using P = Preference;

// One recognised header name and what its column means. The group is still a name here;
// outsideLayoutOf turns it into an index, so columns sharing the name, such as those of "home",
// end up in one address.
struct NamedColumn {
    std::string_view name;
    OutsideRole role;
    // Index into the card's values, read only for FIELD and FIELD_AFTER; the other roles leave it
    // at 0 without meaning field 0.
    std::size_t field = 0;
    // The address group the column belongs to, empty for none.
    std::string_view group{};
    // Fixed by the column's name. It decides for these columns because only numbered groups ever
    // get a type cell.
    Preference preference = P::UNTYPED;
};

// The fixed names, in small letters: Outlook's, Thunderbird's and Google's.
constexpr NamedColumn NAMED[] = {
    {"first name", R::FIELD, FIRST_NAME},
    {"display name", R::FULL_NAME},
    {"given name", R::FIELD, FIRST_NAME},
    {"middle name", R::FIELD_AFTER, FIRST_NAME},
    {"additional name", R::FIELD_AFTER, FIRST_NAME},
    {"last name", R::FIELD, NAME},
    {"family name", R::FIELD, NAME},
    {"title", R::FIELD, SALUTATION},
    {"name prefix", R::FIELD, SALUTATION},
    {"suffix", R::FIELD, TITLE},
    {"name suffix", R::FIELD, TITLE},
    {"job title", R::FIELD, PROFESSION},
    {"organization 1 - title", R::FIELD, PROFESSION},
    {"notes", R::FIELD, REMARK},
    {"birthday", R::FIELD, BORN_ON},
    {"birth year", R::BIRTH_YEAR},
    {"birth month", R::BIRTH_MONTH},
    {"birth day", R::BIRTH_DAY},
    {"home street", R::STREET, 0, "home", P::HOME},
    {"home address", R::STREET, 0, "home", P::HOME},
    {"home street 2", R::EXTENDED, 0, "home", P::HOME},
    {"home address 2", R::EXTENDED, 0, "home", P::HOME},
    {"home po box", R::POST_OFFICE_BOX, 0, "home", P::HOME},
    {"home city", R::TOWN, 0, "home", P::HOME},
    {"home postal code", R::POSTCODE, 0, "home", P::HOME},
    {"home zipcode", R::POSTCODE, 0, "home", P::HOME},
    {"home country", R::COUNTRY, 0, "home", P::HOME},
    {"home country/region", R::COUNTRY, 0, "home", P::HOME},
    {"business street", R::STREET, 0, "work", P::OTHER},
    {"work address", R::STREET, 0, "work", P::OTHER},
    {"business street 2", R::EXTENDED, 0, "work", P::OTHER},
    {"work address 2", R::EXTENDED, 0, "work", P::OTHER},
    {"business po box", R::POST_OFFICE_BOX, 0, "work", P::OTHER},
    {"business city", R::TOWN, 0, "work", P::OTHER},
    {"work city", R::TOWN, 0, "work", P::OTHER},
    {"business postal code", R::POSTCODE, 0, "work", P::OTHER},
    {"work zipcode", R::POSTCODE, 0, "work", P::OTHER},
    {"business country/region", R::COUNTRY, 0, "work", P::OTHER},
    {"work country", R::COUNTRY, 0, "work", P::OTHER},
    {"other street", R::STREET, 0, "other", P::OTHER},
    {"other street 2", R::EXTENDED, 0, "other", P::OTHER},
    {"other po box", R::POST_OFFICE_BOX, 0, "other", P::OTHER},
    {"other city", R::TOWN, 0, "other", P::OTHER},
    {"other postal code", R::POSTCODE, 0, "other", P::OTHER},
    {"other country/region", R::COUNTRY, 0, "other", P::OTHER},
    {"home phone", R::VOICE, 0, {}, P::HOME},
    {"home phone 2", R::VOICE, 0, {}, P::HOME},
    {"primary phone", R::VOICE, 0, {}, P::PREFERRED},
    {"business phone", R::VOICE, 0, {}, P::OTHER},
    {"business phone 2", R::VOICE, 0, {}, P::OTHER},
    {"work phone", R::VOICE, 0, {}, P::OTHER},
    {"other phone", R::VOICE, 0, {}, P::OTHER},
    {"mobile phone", R::VOICE, 0, {}, P::MOBILE},
    {"mobile number", R::VOICE, 0, {}, P::MOBILE},
    {"home fax", R::FAX, 0, {}, P::HOME},
    {"fax number", R::FAX, 0, {}, P::UNTYPED},
    {"business fax", R::FAX, 0, {}, P::OTHER},
    {"work fax", R::FAX, 0, {}, P::OTHER},
    {"other fax", R::FAX, 0, {}, P::OTHER},
};

// The parts of Google's numbered groups: "Address 1 - Street", "Phone 1 - Value".
constexpr std::pair<std::string_view, OutsideRole> ADDRESS_PARTS[] = {
    {"street", R::STREET},   {"extended address", R::EXTENDED}, {"po box", R::POST_OFFICE_BOX},
    {"city", R::TOWN},       {"postal code", R::POSTCODE},      {"country", R::COUNTRY},
    {"type", R::GROUP_TYPE}, {"label", R::GROUP_TYPE}};
// A value is NUMBER rather than VOICE or FAX because only the row's type cell can tell which of
// the two it is.
constexpr std::pair<std::string_view, OutsideRole> PHONE_PARTS[] = {
    {"value", R::NUMBER}, {"type", R::GROUP_TYPE}, {"label", R::GROUP_TYPE}};

// Strips blanks at both ends and lowers A to Z only, so " Home Phone " becomes "home phone". Tabs,
// and the bytes of letters outside ASCII, stay as they are.
std::string smallLetters(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    std::string small(text);
    for (char& c : small) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return small;
}

// A column of Google's groups: its group's name ("address 1") and its role.
std::optional<std::pair<std::string, OutsideRole>> numberedColumnOf(const std::string& name) {
    // The blank at the end of each kind belongs to the prefix, so a name like "addresses" does not
    // match.
    for (const std::string_view kind : {std::string_view("address "), std::string_view("phone ")}) {
        if (name.rfind(kind, 0) != 0) {
            continue;
        }
        // The group needs a number of digits only. The test for dash == kind.size() is needed
        // because all_of is true for an empty range, which would accept a name without a number.
        const std::size_t dash = name.find(" - ", kind.size());
        if (dash == std::string::npos || dash == kind.size() ||
            !std::all_of(name.begin() + static_cast<long>(kind.size()),
                         name.begin() + static_cast<long>(dash),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        // Skips the three characters of " - ": in "address 1 - street" the dash is found at 9 and
        // the part starts at 12.
        const std::string_view part = std::string_view(name).substr(dash + 3);
        const auto match = [part](const auto& entry) { return entry.first == part; };
        if (kind == "address ") {
            if (const auto* found =
                    std::find_if(std::begin(ADDRESS_PARTS), std::end(ADDRESS_PARTS), match);
                found != std::end(ADDRESS_PARTS)) {
                // The group's name keeps its kind, so "address 1" and "phone 1" stay separate
                // groups although they share a number.
                return std::pair{name.substr(0, dash), found->second};
            }
        } else if (const auto* found =
                       std::find_if(std::begin(PHONE_PARTS), std::end(PHONE_PARTS), match);
                   found != std::end(PHONE_PARTS)) {
            return std::pair{name.substr(0, dash), found->second};
        }
    }
    // Also reached by a numbered group with a part not in the tables, such as "address 1 -
    // region"; the caller then lists the column as unmapped.
    return std::nullopt;
}

// The preference a group's type gives: Google marks the primary one with "* ".
Preference preferenceOfLabel(std::string_view label) {
    // The order of the tests matters. "* Mobile" is MOBILE despite its star, "* Home" is
    // HOME_PREFERRED, "* Work" is PREFERRED, "Work" is OTHER, and an empty label is UNTYPED.
    const std::string small = smallLetters(label);
    const bool preferred = !small.empty() && small.front() == '*';
    const auto has = [&small](std::string_view word) {
        return small.find(word) != std::string::npos;
    };
    if (has("mobile") || has("cell")) {
        return P::MOBILE;
    }
    if (has("home")) {
        return preferred ? P::HOME_PREFERRED : P::HOME;
    }
    if (preferred) {
        return P::PREFERRED;
    }
    return small.find_first_not_of("* ") == std::string::npos ? P::UNTYPED : P::OTHER;
}

// Relies on the address roles standing together in OutsideRole, from STREET to COUNTRY. A role
// inserted between them would count as an address part, and partOf would send it to the country.
bool isAddressPart(OutsideRole role) {
    return role >= R::STREET && role <= R::COUNTRY;
}

bool isNumber(OutsideRole role) {
    return role == R::VOICE || role == R::FAX || role == R::NUMBER;
}

// Gives a reference so that the caller can write the part. Call it only for roles that
// isAddressPart accepts, since any other role would land in the country too.
std::string& partOf(AddressParts& address, OutsideRole role) {
    switch (role) {
    case R::STREET:
        return address.street;
    case R::EXTENDED:
        return address.extended;
    case R::POST_OFFICE_BOX:
        return address.postOfficeBox;
    case R::TOWN:
        return address.town;
    case R::POSTCODE:
        return address.postcode;
    default:
        return address.country;
    }
}

// The text a column is named by in warnings, with its value.
std::string columnWithValue(std::span<const std::string> header, std::size_t cell,
                            std::string_view value) {
    return quotedForMessage(header[cell]) + " " + quotedForMessage(value);
}

} // namespace

// Builds the layout in header order, which later settles ties between equally preferred columns.
// Names are compared whole, after trimming and lowering; a fixed name is tried before a numbered
// one.
OutsideLayout outsideLayoutOf(std::span<const std::string> header) {
    OutsideLayout layout;
    std::vector<std::string> groups;
    // Finds the group's index or adds the group. groups and typeCells grow together, so one index
    // serves both, and readOutsideRow sizes its addresses by typeCells as well.
    const auto groupIndex = [&groups, &layout](const std::string& group) {
        const auto found = std::find(groups.begin(), groups.end(), group);
        if (found != groups.end()) {
            return static_cast<int>(found - groups.begin());
        }
        groups.push_back(group);
        layout.typeCells.emplace_back();
        return static_cast<int>(groups.size()) - 1;
    };
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        const std::string name = smallLetters(header[cell]);
        const auto named = std::find_if(std::begin(NAMED), std::end(NAMED),
                                        [&name](const NamedColumn& c) { return c.name == name; });
        if (named != std::end(NAMED)) {
            // The group stays -1 for columns outside any group, among them the phone and fax
            // columns with fixed names.
            OutsideColumn column{cell, named->role, named->field, -1, named->preference};
            if (!named->group.empty()) {
                column.group = groupIndex(std::string(named->group));
            }
            layout.columns.push_back(column);
        } else if (const auto numbered = numberedColumnOf(name)) {
            const int group = groupIndex(numbered->first);
            if (numbered->second == R::GROUP_TYPE) {
                // When a group has both a type and a label column, the later one in the header is
                // kept.
                layout.typeCells[static_cast<std::size_t>(group)] = cell;
            }
            // UNTYPED counts only if the group has no type cell; otherwise the row's label
            // decides.
            layout.columns.push_back({cell, numbered->second, 0, group, P::UNTYPED});
        } else {
            layout.unmapped.push_back(header[cell]);
        }
    }
    return layout;
}

// Fills the card in this order: plain fields, additions to them, the full name, the birth date,
// the address, the numbers. Passed-over values are appended to the notes, so notes used for a
// second row would still hold those of the first.
void readOutsideRow(const OutsideLayout& layout, std::span<const std::string> header,
                    std::span<const std::string> cells, ImportedCard& card,
                    OutsideRowNotes& notes) {
    auto& v = card.values;
    // The type is looked up per row, since the same numbered group can be "Home" in one row and
    // "Work" in the next.
    const auto preferenceOf = [&layout, cells](const OutsideColumn& column) {
        if (column.group >= 0) {
            if (const auto type = layout.typeCells[static_cast<std::size_t>(column.group)]) {
                return preferenceOfLabel(cells[*type]);
            }
        }
        return column.preference;
    };
    std::array<std::string, 3> birth;
    // One address per group, indexed like typeCells; the entries of phone groups simply stay
    // empty.
    std::vector<AddressParts> addresses(layout.typeCells.size());
    for (const OutsideColumn& column : layout.columns) {
        const std::string& cell = cells[column.cell];
        // The first column with text wins where several share a field, such as "job title" and
        // "organization 1 - title". A value the card already had is kept as well.
        if (column.role == R::FIELD && v[column.field].empty()) {
            v[column.field] = cell;
        } else if (column.role >= R::BIRTH_YEAR && column.role <= R::BIRTH_DAY) {
            // Year, month and day go to places 0, 1 and 2, by their order in OutsideRole.
            birth[static_cast<std::size_t>(column.role) - static_cast<std::size_t>(R::BIRTH_YEAR)] =
                cell;
        } else if (isAddressPart(column.role)) {
            // The group is never -1 here, because each address column, fixed or numbered, is given
            // one.
            partOf(addresses[static_cast<std::size_t>(column.group)], column.role) = cell;
        }
    }
    // A walk of its own, so that the first name is in place even if the middle name's column comes
    // before it. "Anna" and "Maria" give "Anna Maria"; a middle name alone goes in without a
    // leading blank.
    for (const OutsideColumn& column : layout.columns) {
        if (column.role == R::FIELD_AFTER && !cells[column.cell].empty()) {
            std::string& text = v[column.field];
            text += (text.empty() ? "" : " ") + cells[column.cell];
        }
    }
    // Runs after the names are complete, as it applies only when both are empty. "Anna Maria Berg"
    // gives the name "Berg" and the first name "Anna Maria"; a single word becomes the name.
    for (const OutsideColumn& column : layout.columns) {
        const std::string& full = cells[column.cell];
        if (column.role == R::FULL_NAME && v[NAME].empty() && v[FIRST_NAME].empty()) {
            const std::size_t blank = full.find_last_of(' ');
            v[NAME] = blank == std::string::npos ? full : full.substr(blank + 1);
            v[FIRST_NAME] = blank == std::string::npos ? "" : full.substr(0, blank);
        }
    }
    // Needs all three parts and yields to a birthday already present. The cells are joined as
    // written: 1960, 5 and 12 give "12.5.1960".
    if (v[BORN_ON].empty() && !birth[0].empty() && !birth[1].empty() && !birth[2].empty()) {
        v[BORN_ON] = birth[2] + "." + birth[1] + "." + birth[0];
    }
    // The address: the most preferred group that gives any part, the first on a tie.
    int best = -1;
    // Only a starting value: while best is negative, the first group with a filled part is taken
    // whatever its preference.
    Preference bestPreference = P::MOBILE;
    // Groups already weighed, so that each is judged once, at its first filled column, however
    // many parts it has.
    std::vector<std::pair<int, Preference>> given;
    for (const OutsideColumn& column : layout.columns) {
        if (!isAddressPart(column.role) || cells[column.cell].empty() ||
            std::any_of(given.begin(), given.end(),
                        [&column](const auto& g) { return g.first == column.group; })) {
            continue;
        }
        const Preference preference = preferenceOf(column);
        given.emplace_back(column.group, preference);
        // A smaller Preference is the better one. The strict comparison keeps the earlier group on
        // a tie.
        if (best < 0 || preference < bestPreference) {
            best = column.group;
            bestPreference = preference;
        }
    }
    // Has to wait until best is final, because a group leading at first may still lose to a later
    // one.
    for (const OutsideColumn& column : layout.columns) {
        if (isAddressPart(column.role) && column.group != best && !cells[column.cell].empty()) {
            notes.passedOver.push_back(columnWithValue(header, column.cell, cells[column.cell]));
        }
    }
    if (best >= 0) {
        const AddressParts& address = addresses[static_cast<std::size_t>(best)];
        // The extended address and the post office box have no card field of their own; they reach
        // the card only through streetOf, which gets the street field's length as its limit.
        StreetChoice street =
            streetOf(address, static_cast<std::size_t>(cards::CARD_FIELDS[STREET].maxLength));
        v[STREET] = std::move(street.street);
        v[TOWN] = address.town;
        v[POSTCODE] = address.postcode;
        v[COUNTRY] = address.country;
        notes.leftOut = std::move(street.leftOut);
    }
    // The voice and the fax number: each the most preferred, the first on a tie.
    std::array<const OutsideColumn*, 2> numbers{};
    // Place 0 is for voice and 1 for fax, as in numbers. A preference means something only once
    // its pointer is set.
    std::array<Preference, 2> numberPreferences{};
    for (const OutsideColumn& column : layout.columns) {
        if (!isNumber(column.role) || cells[column.cell].empty()) {
            continue;
        }
        bool fax = column.role == R::FAX;
        if (column.role == R::NUMBER) {
            const auto type = layout.typeCells[static_cast<std::size_t>(column.group)];
            // A numbered group without a type cell counts as voice. "* Home Fax" goes to the fax
            // place, with the preference of a preferred home entry.
            fax = type && smallLetters(cells[*type]).find("fax") != std::string::npos;
        }
        const Preference preference = preferenceOf(column);
        // A reference to the pointer, so that assigning taken below changes the place in numbers
        // itself.
        const OutsideColumn*& taken = numbers[fax ? 1 : 0];
        // An equal preference loses too, which keeps the first column on a tie.
        if (taken != nullptr && preference >= numberPreferences[fax ? 1 : 0]) {
            notes.passedOver.push_back(columnWithValue(header, column.cell, cells[column.cell]));
            continue;
        }
        // The number taken earlier is displaced and must be noted before taken is overwritten, as
        // with a mobile number followed by a business one.
        if (taken != nullptr) {
            notes.passedOver.push_back(columnWithValue(header, taken->cell, cells[taken->cell]));
        }
        taken = &column;
        numberPreferences[fax ? 1 : 0] = preference;
    }
    // Without a voice number in the row, the card's phone stays as it was; the same holds for the
    // fax.
    if (numbers[0] != nullptr) {
        v[PHONE] = cells[numbers[0]->cell];
    }
    if (numbers[1] != nullptr) {
        v[FAX] = cells[numbers[1]->cell];
    }
}

} // namespace converter
