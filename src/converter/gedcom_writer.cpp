#include "converter/gedcom_writer.h"

#include "converter/card_columns.h"
#include "converter/families.h"

namespace converter {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a too long value may be cut for CONC: not inside a UTF-8 character
// and not beside a blank (readers may drop blanks at line ends).
std::size_t concCut(std::string_view value, std::size_t room) {
    // The caller passes a value longer than room, so value[room] can be read. With "abcd ef" and
    // room 5, cuts 5 and 4 touch the blank and 3 is taken, giving "abc" and "d ef".
    for (std::size_t cut = room; cut > 1; --cut) {
        if (!isContinuationByte(value[cut]) && value[cut] != ' ' && value[cut - 1] != ' ') {
            return cut;
        }
    }
    // No cut free of blanks was found, as in a long run of spaces: then only the UTF-8 characters
    // are kept whole. The result is at least 1, so the caller's loop moves on.
    std::size_t cut = room;
    while (cut > 1 && isContinuationByte(value[cut])) {
        --cut;
    }
    return cut;
}

void appendPhysicalLine(std::string& out, int level, std::string_view tag, std::string_view value) {
    out += std::to_string(level);
    out += ' ';
    out.append(tag);
    if (!value.empty()) {
        out += ' ';
        out.append(value);
    }
    out += "\r\n";
}

// One line of text with its CONC continuations.
void appendWithConc(std::string& out, int level, std::string_view tag, std::string_view value,
                    bool continued) {
    // CONC belongs under the line that carries the tag. A CONT line already stands one level below
    // it, so its CONC lines share its level.
    const int concLevel = continued ? level : level + 1;
    // The 2 is for the blanks after level and tag: "1 NOTE " leaves 255 - 1 - 4 - 2 = 248 octets
    // for the value.
    std::size_t room = GEDCOM_LINE_LIMIT - std::to_string(level).size() - tag.size() - 2;
    bool first = true;
    while (value.size() > room) {
        const std::size_t cut = concCut(value, room);
        appendPhysicalLine(out, first ? level : concLevel, first ? tag : "CONC",
                           value.substr(0, cut));
        value.remove_prefix(cut);
        first = false;
        // The 6 is " CONC " with both its blanks.
        room = GEDCOM_LINE_LIMIT - std::to_string(concLevel).size() - 6;
    }
    appendPhysicalLine(out, first ? level : concLevel, first ? tag : "CONC", value);
}

// A line for a card's value, left out when the value is empty.
void appendValueLine(std::string& out, int level, std::string_view tag, std::string_view value) {
    if (!value.empty()) {
        appendGedcomLine(out, level, tag, value);
    }
}

// Record numbers start at 1: position 0 with kind 'I' gives "@I1@".
std::string pointer(char kind, int number) {
    return "@" + std::string(1, kind) + std::to_string(number + 1) + "@";
}

void appendHeader(std::string& out) {
    appendGedcomLine(out, 0, "HEAD", "");
    appendGedcomLine(out, 1, "SOUR", "SIPPKART");
    appendGedcomLine(out, 2, "NAME", "SippKart WANDLER");
    appendGedcomLine(out, 1, "SUBM", "@U1@");
    appendGedcomLine(out, 1, "GEDC", "");
    appendGedcomLine(out, 2, "VERS", "5.5.1");
    appendGedcomLine(out, 2, "FORM", "LINEAGE-LINKED");
    appendGedcomLine(out, 1, "CHAR", "UTF-8");
    // The pointer goes in as part of the tag, as it stands before the tag in a record's first
    // line. The SUBM line of the header refers to this record.
    appendGedcomLine(out, 0, "@U1@ SUBM", "");
    appendGedcomLine(out, 1, "NAME", "SippKart");
}

// A NAME with its parts; type is its TYPE (none when empty).
void appendName(std::string& out, const std::string& first, const std::string& family,
                const std::string& prefix, std::string_view type) {
    appendGedcomLine(out, 1, "NAME", first + (first.empty() ? "/" : " /") + family + "/");
    appendValueLine(out, 2, "TYPE", type);
    appendValueLine(out, 2, "NPFX", prefix);
    appendValueLine(out, 2, "GIVN", first);
    appendValueLine(out, 2, "SURN", family);
}

void appendEvent(std::string& out, std::string_view tag, const std::optional<CalendarDate>& date,
                 const std::string& place) {
    // A date or a place alone is enough for the event; with neither, no bare tag is written.
    if (!date && place.empty()) {
        return;
    }
    appendGedcomLine(out, 1, tag, "");
    if (date) {
        appendGedcomLine(out, 2, "DATE", gedcomDate(*date));
    }
    appendValueLine(out, 2, "PLAC", place);
}

// The free-form line of an address: its first line, the street (or without
// one the town, the postcode or the country). Readers that hold the address
// in parts (ADR1, CITY...) compare the free-form text with them, piece by
// piece between commas, and report every piece that is no part as lost: a
// second line "10115 BERLIN" would be one.
const std::string& addressLine(const CardTexts& v) {
    for (const std::size_t field : {STREET, TOWN, POSTCODE}) {
        if (!v[field].empty()) {
            return v[field];
        }
    }
    return v[COUNTRY];
}

// RESI with the address (ADDR with its parts), telephone and telefax.
void appendResidence(std::string& out, const CardTexts& v) {
    if (v[STREET].empty() && v[TOWN].empty() && v[POSTCODE].empty() && v[COUNTRY].empty() &&
        v[PHONE].empty() && v[FAX].empty()) {
        return;
    }
    appendGedcomLine(out, 1, "RESI", "");
    const std::string& address = addressLine(v);
    if (!address.empty()) {
        appendGedcomLine(out, 2, "ADDR", address);
        appendValueLine(out, 3, "ADR1", v[STREET]);
        appendValueLine(out, 3, "CITY", v[TOWN]);
        appendValueLine(out, 3, "POST", v[POSTCODE]);
        appendValueLine(out, 3, "CTRY", v[COUNTRY]);
    }
    appendValueLine(out, 2, "PHON", v[PHONE]);
    appendValueLine(out, 2, "FAX", v[FAX]);
}

void appendIndividual(std::string& out, const ExportedCard& card, int number,
                      const Families& families, CardTexts& v) {
    fillTexts(card, v);
    appendGedcomLine(out, 0, pointer('I', number) + " INDI", "");
    // The name first (readers take the first NAME as the one the person goes
    // by); beside a different birth name it is the married name.
    const bool married = !v[BIRTH_NAME].empty() && v[BIRTH_NAME] != v[NAME];
    appendName(out, v[FIRST_NAME], v[NAME], v[SALUTATION], married ? "married" : "");
    if (!v[BIRTH_NAME].empty()) {
        appendName(out, v[FIRST_NAME], v[BIRTH_NAME], "", "birth");
    }
    if (!v[SEX].empty()) {
        appendGedcomLine(out, 1, "SEX", v[SEX] == "M" ? "M" : v[SEX] == "W" ? "F" : "U");
    }
    appendEvent(out, "BIRT", card.bornOn, v[BORN_IN]);
    appendEvent(out, "DEAT", card.diedOn, v[DIED_IN]);
    appendValueLine(out, 1, "OCCU", v[PROFESSION]);
    appendValueLine(out, 1, "TITL", v[TITLE]);
    appendResidence(out, v);
    appendValueLine(out, 1, "NOTE", v[REMARK]);
    for (const int family : families.heads[number]) {
        appendGedcomLine(out, 1, "FAMS", pointer('F', family));
    }
    if (families.childOf[number] >= 0) {
        appendGedcomLine(out, 1, "FAMC", pointer('F', families.childOf[number]));
    }
}

// The number must be the family's position in the list, as FAMS and FAMC were written from the
// same positions.
void appendFamily(std::string& out, const Family& family, int number) {
    appendGedcomLine(out, 0, pointer('F', number) + " FAM", "");
    if (family.husband >= 0) {
        appendGedcomLine(out, 1, "HUSB", pointer('I', family.husband));
    }
    if (family.wife >= 0) {
        appendGedcomLine(out, 1, "WIFE", pointer('I', family.wife));
    }
    for (const int child : family.children) {
        appendGedcomLine(out, 1, "CHIL", pointer('I', child));
    }
}

} // namespace

void appendGedcomLine(std::string& out, int level, std::string_view tag, std::string_view value) {
    bool first = true;
    while (true) {
        const std::size_t lineEnd = value.find('\n');
        const std::string_view part = value.substr(0, lineEnd);
        // "A\nB" at level 1 under NOTE gives "1 NOTE A" and "2 CONT B". An empty value still
        // writes its line, which tags such as BIRT or RESI need to hold their lower lines.
        appendWithConc(out, first ? level : level + 1, first ? tag : "CONT", part, !first);
        if (lineEnd == std::string_view::npos) {
            break;
        }
        value.remove_prefix(lineEnd + 1);
        first = false;
    }
}

std::string gedcomOf(const std::vector<ExportedCard>& cards) {
    std::string out;
    // A rough guess at the size to save regrowing; longer output still fits, as the string grows.
    out.reserve(512 + cards.size() * 400);
    appendHeader(out);
    const Families families = familiesOf(cards);
    CardTexts texts;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        appendIndividual(out, cards[i], static_cast<int>(i), families, texts);
    }
    for (std::size_t i = 0; i < families.list.size(); ++i) {
        appendFamily(out, families.list[i], static_cast<int>(i));
    }
    appendGedcomLine(out, 0, "TRLR", "");
    return out;
}

} // namespace converter
