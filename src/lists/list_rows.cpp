/*
 * Turns a card into the rows of the lists and the lines of a printout. Fixed-width rows start as a
 * string of blanks, and place writes each field over them at its column, so a row keeps its width
 * whatever the fields hold. cardPrintLines works differently: it collects lines of free length and
 * leaves out optional ones whose field is empty.
 */
#include "lists/list_rows.h"

#include <algorithm>
#include <string>

#include "cards/date_arithmetic.h"

using cards::ListKind;
using cards::PersonCard;
using common::Text;

namespace lists {

namespace {

// Copies the text into the line from 1-based column `column`, as far as the
// line reaches; what stood there before is overwritten.
void place(Text& line, std::size_t column, std::string_view text) {
    // Columns count from 1. Column 0 would wrap round to a huge start and be dropped by the check
    // below.
    const std::size_t start = column - 1;
    if (start >= line.size()) {
        return;
    }
    // Cut at the line's end: a profession from column 127 of the 154-wide row has room for 28
    // characters.
    const std::size_t count = std::min(text.size(), line.size() - start);
    line.replace(start, count, text.substr(0, count));
}

} // namespace

Text addressRow(const PersonCard& card) {
    Text row(ADDRESS_ROW_WIDTH, ' ');
    place(row, 1, card.name.text());
    // Fields go in from left to right, so where a text is longer than its column the next one
    // overwrites its tail.
    place(row, 17, card.firstName.text());
    place(row, 33, card.street.text());
    place(row, 61, card.postcode.text());
    place(row, 67, card.town.text());
    place(row, 95, card.phone.text());
    place(row, 116, card.bornOn.text());
    place(row, 127, card.profession.text());
    return row;
}

std::vector<Text> addressPrintLines(const PersonCard& card) {
    Text first(ADDRESS_PRINT_WIDTH, ' ');
    place(first, 9, card.name.text());
    place(first, 25, card.street.text());
    Text second(ADDRESS_PRINT_WIDTH, ' ');
    place(second, 9, card.firstName.text());
    place(second, 25, card.postcode.text());
    // The town follows the postcode after one blank instead of at a fixed column: a five-character
    // postcode puts it at 31, an empty one at 26.
    place(second, 25 + card.postcode.text().size() + 1, card.town.text());
    place(second, 59, card.phone.text());
    return {first, second};
}

Text personRow(ListKind kind, const PersonCard& card) {
    Text row(PERSON_ROW_WIDTH, ' ');
    if (kind == ListKind::birthday) {
        place(row, 1, card.bornOn.text());
        place(row, 12, card.firstName.text());
        place(row, 28, card.name.text());
        place(row, 47, cards::ageText(card.bornOn.text()));
    } else {
        place(row, 1, card.name.text());
        place(row, 17, card.firstName.text());
        place(row, 33, card.phone.text());
    }
    return row;
}

Text personPrintLine(ListKind kind, const PersonCard& card) {
    Text line(PERSON_PRINT_WIDTH, ' ');
    // Each column here is the one in personRow plus 10, so the two layouts have to be changed
    // together.
    if (kind == ListKind::birthday) {
        place(line, 11, card.bornOn.text());
        place(line, 22, card.firstName.text());
        place(line, 38, card.name.text());
        place(line, 57, cards::ageText(card.bornOn.text()));
    } else {
        place(line, 11, card.name.text());
        place(line, 27, card.firstName.text());
        place(line, 43, card.phone.text());
    }
    return line;
}

std::vector<Text> cardPrintLines(const PersonCard& card) {
    const Text indent(LINE_INDENT);
    std::vector<Text> lines;
    const auto addIf = [&lines, &indent](std::string_view field, const Text& line) {
        // The field is tested, not the line, since a line with a label is never empty.
        if (!field.empty()) {
            lines.push_back(indent + line);
        }
    };
    const auto withPlace = [](std::string_view date, std::string_view place) {
        return place.empty() ? Text(date) : Text(date) + " in " + Text(place);
    };
    lines.push_back("");
    // The cast prints the id as unsigned: -1 comes out as 65535.
    lines.push_back(indent + "PERSONEN IDNR " +
                    std::to_string(static_cast<std::uint16_t>(card.id)));
    addIf(card.salutation.text(), Text(card.salutation.text()));
    Text nameLine = indent + Text(card.name.text()) + " " + Text(card.firstName.text());
    if (!card.profession.text().empty()) {
        nameLine += " (" + Text(card.profession.text()) + ")";
    }
    lines.push_back(nameLine);
    lines.push_back("");
    addIf(card.birthName.text(), "Geburtsname " + Text(card.birthName.text()));
    // The date decides: without one the place is not printed either.
    addIf(card.bornOn.text(), "Geboren     " + withPlace(card.bornOn.text(), card.bornIn.text()));
    addIf(card.diedOn.text(), "Gestorben   " + withPlace(card.diedOn.text(), card.diedIn.text()));
    lines.push_back("");
    addIf(card.street.text(), Text(card.street.text()));
    // Here the town decides, so a postcode without a town is left out.
    addIf(card.town.text(), Text(card.postcode.text()) + " " + Text(card.town.text()));
    addIf(card.country.text(), Text(card.country.text()));
    addIf(card.phone.text(), "Telefon " + Text(card.phone.text()));
    addIf(card.fax.text(), "Telefax " + Text(card.fax.text()));
    lines.push_back("");
    addIf(card.remark.text(), Text(card.remark.text()));
    lines.push_back("");
    lines.push_back("");
    return lines;
}

} // namespace lists
