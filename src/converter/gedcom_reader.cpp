/*
 * Reads GEDCOM text into a tree of lines and turns each INDI record into a card, with partner,
 * parent, child and sibling links taken from the FAM records. The work goes in stages: build the
 * tree, index the notes, make all cards and families, link them, and only then hand the cards to
 * the sink. Linking has to wait for the last record, because a family may stand before its people.
 * Cards are found by the xref of their record, and link keys add the file's index to it. What a
 * card cannot hold is reported through the diagnostics, and reading goes on.
 */
#include "converter/gedcom_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "converter/card_columns.h"

namespace converter {
namespace {

// A line with the lines below it; CONC and CONT already joined into value.
struct Node {
    // With its @ signs ("@I1@"), the same form in which HUSB, WIFE, CHIL and NOTE lines point at
    // it, so the two compare directly.
    std::string xref;
    std::string tag;
    std::string value;
    // Counted from 1, blank and rejected lines included, so that messages match what an editor
    // shows.
    int line = 0;
    std::vector<Node> children;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Changes a to z only, so the bytes of multi-byte UTF-8 characters stay whole.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Looks one level down and returns the first match. The pointer leads into node's own children and
// lasts only as long as they stay in place.
const Node* childOf(const Node& node, std::string_view tag) {
    for (const Node& child : node.children) {
        if (child.tag == tag) {
            return &child;
        }
    }
    return nullptr;
}

// A missing line and a line without a value both give an empty string.
std::string childValue(const Node& node, std::string_view tag) {
    const Node* child = childOf(node, tag);
    return child == nullptr ? std::string() : child->value;
}

// The records of the file: level 0 lines with what is below them. Lines of
// no GEDCOM form and lines deeper than one level below the last are warned
// about and left out.
std::vector<Node> recordsOf(std::string_view text, const std::string& fileName, int& goodLines,
                            Diagnostics& diagnostics) {
    std::vector<Node> records;
    // open[n] is the latest line of level n, so the size is the deepest level the next line may
    // have.
    std::vector<Node*> open;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        if (trimmed(raw).empty()) {
            continue;
        }
        GedcomLine line;
        if (!parseGedcomLine(raw, line)) {
            warn(diagnostics, {fileName, lineNumber},
                 "no GEDCOM line (LEVEL TAG VALUE): " + quotedForMessage(raw) + "; left out");
            continue;
        }
        // Counts a line of the right form even if its level gets it left out below; readGedcom
        // refuses the file only when this stays 0.
        ++goodLines;
        // After a level 0 line the size is 1: level 1 fits, level 2 does not. A line left out does
        // not change open, so deeper lines after it are left out as well.
        if (line.level > static_cast<int>(open.size())) {
            warn(diagnostics, {fileName, lineNumber},
                 "level " + std::to_string(line.level) + " below no line of level " +
                     std::to_string(line.level - 1) + "; left out");
            continue;
        }
        if (line.level > 0 && (line.tag == "CONC" || line.tag == "CONT")) {
            // The level check above guarantees that this entry exists. A continuation gets no node
            // and leaves open as it is, so several in a row all extend the same parent.
            Node& parent = *open[static_cast<std::size_t>(line.level - 1)];
            if (line.tag == "CONT") {
                parent.value += '\n';
            }
            parent.value += line.value;
            continue;
        }
        // Closes the lines of this level and deeper, which leaves the parent last. This has to
        // come before the push_back below: adding a child may move its earlier siblings, and no
        // pointer to them may remain in open.
        open.resize(static_cast<std::size_t>(line.level));
        Node node{std::move(line.xref), std::move(line.tag), std::move(line.value), lineNumber, {}};
        if (open.empty()) {
            records.push_back(std::move(node));
            open.push_back(&records.back());
        } else {
            open.back()->children.push_back(std::move(node));
            open.push_back(&open.back()->children.back());
        }
        // A record added may move the earlier ones; the open lines are
        // pointers into the last record only, which stays put until the next.
    }
    return records;
}

// Tags a card or a family takes nothing from, passed over without a word:
// links, record keeping, sources.
bool isSilent(std::string_view tag) {
    static const std::set<std::string_view> silent = {
        "FAMS", "FAMC", "CHAN", "RIN", "REFN", "_UID", "UID",  "SOUR", "OBJE",
        "SUBM", "RESN", "AFN",  "RFN", "NCHI", "EXID", "CREA", "_UPD", "SNOTE"};
    return silent.contains(tag);
}

// Collects the tags left out, each warned about once at its first line.
struct Skipped {
    // Sorted by tag, which is also the order of the warnings.
    std::map<std::string, int> firstLine;
    // within: the tag the node stands below, where its own tag alone would
    // name something kept elsewhere (a NOTE of a NAME).
    void note(const Node& node, std::string_view within = "") {
        if (!isSilent(node.tag)) {
            // try_emplace keeps the entry that is there, and records are walked in file order, so
            // the first line stays.
            firstLine.try_emplace(
                within.empty() ? node.tag : node.tag + " of " + std::string(within), node.line);
        }
    }
};

std::string noteText(const Node& note, const std::unordered_map<std::string, const Node*>& notes) {
    // A value between @ signs points at a NOTE record; anything else is the text itself.
    if (note.value.starts_with('@') && note.value.ends_with('@')) {
        if (const auto found = notes.find(note.value); found != notes.end()) {
            return found->second->value;
        }
        // A pointer to no known record gives nothing, and cardOf then adds no line to the remark.
        return "";
    }
    return note.value;
}

// "Hans /Müller/": the first name before the slashes, the name between them.
struct PersonName {
    std::string first;
    std::string family;
    std::string prefix;
    std::string type;
};

// "Hans /Müller/ jun." gives the first name "Hans jun." and the family name "Müller". GIVN and
// SURN lines, where filled, replace what the slashes gave.
PersonName personNameOf(const Node& name) {
    PersonName parts;
    const std::string_view value = name.value;
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos) {
        parts.first = trimmed(value);
    } else {
        const std::size_t closing = value.find('/', slash + 1);
        // Without a closing slash, all that follows the first one is the family name.
        parts.family = trimmed(value.substr(slash + 1, closing == std::string_view::npos
                                                           ? std::string_view::npos
                                                           : closing - slash - 1));
        std::string first(trimmed(value.substr(0, slash)));
        if (closing != std::string_view::npos) {
            const std::string_view after = trimmed(value.substr(closing + 1));
            if (!after.empty()) {
                first += (first.empty() ? "" : " ") + std::string(after);
            }
        }
        parts.first = first;
    }
    if (const Node* given = childOf(name, "GIVN"); given != nullptr && !given->value.empty()) {
        parts.first = given->value;
    }
    if (const Node* surname = childOf(name, "SURN");
        surname != nullptr && !surname->value.empty()) {
        parts.family = surname->value;
    }
    parts.prefix = childValue(name, "NPFX");
    parts.type = upper(trimmed(childValue(name, "TYPE")));
    return parts;
}

// Chooses one name for the card and possibly one as the birth name. With "Anna /Huber/" of no type
// and "Anna /Maier/" of type MARRIED, NAME becomes Maier and BIRTH_NAME Huber.
void takeNames(const Node& person, ImportedCard& card) {
    std::vector<PersonName> names;
    for (const Node& child : person.children) {
        if (child.tag == "NAME") {
            names.push_back(personNameOf(child));
        }
    }
    const auto isBirth = [](const PersonName& n) {
        return n.type == "BIRTH" || n.type == "MAIDEN";
    };
    // Both point into names, which must not grow from here on.
    const PersonName* main = nullptr;
    const PersonName* birth = nullptr;
    // A married name wins wherever it stands in the record.
    for (const PersonName& n : names) {
        if (n.type == "MARRIED") {
            main = &n;
            break;
        }
    }
    for (const PersonName& n : names) {
        // Without a married name, the first one not marked as birth or maiden name is used.
        if (main == nullptr && !isBirth(n)) {
            main = &n;
        }
        if (birth == nullptr && isBirth(n)) {
            birth = &n;
        }
    }
    // Beside a married name, another name counts as the birth name even when its type does not say
    // so.
    if (birth == nullptr && main != nullptr && main->type == "MARRIED") {
        for (const PersonName& n : names) {
            if (&n != main) {
                birth = &n;
                break;
            }
        }
    }
    // All names are birth names here, so the first serves as the main one. It is then the same
    // entry as birth, and the test below keeps it from being stored twice.
    if (main == nullptr && !names.empty()) {
        main = &names.front();
    }
    if (main != nullptr) {
        card.values[FIRST_NAME] = main->first;
        card.values[NAME] = main->family;
        card.values[SALUTATION] = main->prefix;
    }
    if (birth != nullptr && birth != main) {
        card.values[BIRTH_NAME] = birth->family;
        // A married name may be given as a surname alone.
        if (card.values[FIRST_NAME].empty()) {
            card.values[FIRST_NAME] = birth->first;
        }
    }
}

// The address of a RESI or an ADDR: its parts, and without ADR1 the first
// free-form line that is none of the other parts.
void takeAddress(const Node& address, ImportedCard& card) {
    std::string street = childValue(address, "ADR1");
    const std::string town = childValue(address, "CITY");
    const std::string postcode = childValue(address, "POST");
    const std::string country = childValue(address, "CTRY");
    if (street.empty()) {
        const std::string_view free = address.value;
        const std::string_view first = trimmed(free.substr(0, free.find('\n')));
        // A free line holding the town, such as "12345 Berlin" with CITY Berlin, is taken for the
        // town's line and not for a street.
        if (!first.empty() && first != town && first != postcode && first != country &&
            (town.empty() || first.find(town) == std::string_view::npos)) {
            street = first;
        }
    }
    // The first address with a street or a town wins. The four fields are set together, so parts
    // of two addresses never mix; one with just a postcode or country can still be replaced.
    if (card.values[STREET].empty() && card.values[TOWN].empty()) {
        card.values[STREET] = street;
        card.values[TOWN] = town;
        card.values[POSTCODE] = postcode;
        card.values[COUNTRY] = country;
    }
}

// The holder is a RESI or the person's own record. Fields already filled are kept, so what stands
// first in the file wins.
void takeContact(const Node& holder, ImportedCard& card) {
    if (card.values[PHONE].empty()) {
        card.values[PHONE] = childValue(holder, "PHON");
    }
    if (card.values[FAX].empty()) {
        card.values[FAX] = childValue(holder, "FAX");
    }
}

// A birth's or death's date and place; a date that is no exact one is kept
// in the remark with its label ("GEB. ABT 1900") and warned about.
void takeEvent(const Node& event, std::size_t dateField, std::size_t placeField,
               std::string_view label, const std::string& fileName, ImportedCard& card,
               std::string& dateRemarks, Diagnostics& diagnostics) {
    if (const Node* date = childOf(event, "DATE"); date != nullptr && !date->value.empty()) {
        const std::string exact = gedcomCardDate(date->value);
        if (!exact.empty()) {
            card.values[dateField] = exact;
        } else {
            // Birth and death share this text, so a card can end up with "GEB. ABT 1900 GEST. ABT
            // 1970".
            dateRemarks += (dateRemarks.empty() ? "" : " ") + std::string(label) + " " +
                           std::string(trimmed(date->value));
            warn(diagnostics, {fileName, date->line},
                 std::string(FIELD_LABELS[dateField]) + " " + quotedForMessage(date->value) +
                     " is no exact date; kept in the remark");
        }
    }
    // Overwrites the place without a test; cardOf calls this only while the event's date and place
    // fields are both empty.
    card.values[placeField] = childValue(event, "PLAC");
}

// Fills a card from the lines directly below an INDI record. Links are not set here but by
// linkFamilies, once all cards exist.
ImportedCard cardOf(const Node& person, const std::string& fileName, int fileIndex,
                    const std::unordered_map<std::string, const Node*>& notes, Skipped& skipped,
                    Diagnostics& diagnostics) {
    ImportedCard card;
    card.place = {fileName, person.line};
    // The file index keeps equal xrefs of two files apart: "0#@I1@" and "1#@I1@". addLink builds
    // its keys the same way, and the two must stay alike.
    card.key = std::to_string(fileIndex) + "#" + person.xref;
    card.linksAreSlots = true;
    takeNames(person, card);
    std::string dateRemarks;
    std::string note;
    for (const Node& child : person.children) {
        const std::string& tag = child.tag;
        if (tag == "NAME") {
            for (const Node& part : child.children) {
                if (part.tag != "GIVN" && part.tag != "SURN" && part.tag != "NPFX" &&
                    part.tag != "TYPE") {
                    skipped.note(part, "NAME");
                }
            }
        } else if (tag == "SEX") {
            const std::string sex = upper(trimmed(child.value));
            // Cards use W for a woman where GEDCOM has F; any other value leaves the field empty.
            card.values[SEX] = sex == "M" ? "M" : sex == "F" ? "W" : "";
        } else if (tag == "BIRT" && card.values[BORN_ON].empty() && card.values[BORN_IN].empty()) {
            // A BIRT that gave neither an exact date nor a place leaves both fields empty, so a
            // later one can still fill them. DEAT below works the same way.
            takeEvent(child, BORN_ON, BORN_IN, "GEB.", fileName, card, dateRemarks, diagnostics);
        } else if (tag == "DEAT" && card.values[DIED_ON].empty() && card.values[DIED_IN].empty()) {
            takeEvent(child, DIED_ON, DIED_IN, "GEST.", fileName, card, dateRemarks, diagnostics);
        } else if (tag == "OCCU") {
            // The first filled occupation is kept; further ones are dropped without a warning, as
            // are further titles.
            if (card.values[PROFESSION].empty()) {
                card.values[PROFESSION] = child.value;
            }
        } else if (tag == "TITL") {
            if (card.values[TITLE].empty()) {
                card.values[TITLE] = child.value;
            }
        } else if (tag == "RESI") {
            if (const Node* address = childOf(child, "ADDR"); address != nullptr) {
                takeAddress(*address, card);
            }
            takeContact(child, card);
        } else if (tag == "ADDR") {
            takeAddress(child, card);
        } else if (tag == "PHON" || tag == "FAX") {
            // Passes the whole person, since takeContact looks for the lines below its holder. A
            // second PHON then finds the field filled.
            takeContact(person, card);
        } else if (tag == "NOTE") {
            const std::string text = noteText(child, notes);
            if (!text.empty()) {
                note += (note.empty() ? "" : "\n") + text;
            }
        } else if (tag != "BIRT" && tag != "DEAT") {
            // A further BIRT or DEAT refused above also gets as far as this branch's test, which
            // passes it over without a warning.
            skipped.note(child);
        }
    }
    // Inexact dates go in front of the notes, with a space between them only when both exist.
    card.values[REMARK] = dateRemarks.empty() ? note
                          : note.empty()      ? dateRemarks
                                              : dateRemarks + " " + note;
    return card;
}

// A family's people by the xrefs of their INDI records.
struct FamilyRecord {
    std::string husband;
    std::string wife;
    std::vector<std::string> children;
    // Year, month and day of the marriage, 0 when none is exact.
    long marriage = 0;
    int line = 0;
};

// Makes dates comparable as numbers: "3 MAY 1920" becomes "03.05.1920" and then 19200503. An
// inexact date gives 0, which givesPartnerBefore treats as unknown.
long sortableDate(std::string_view value) {
    const std::string date = gedcomCardDate(value);
    if (date.size() != 10) {
        return 0;
    }
    return std::stol(date.substr(6, 4)) * 10000 + std::stol(date.substr(3, 2)) * 100 +
           std::stol(date.substr(0, 2));
}

FamilyRecord familyOf(const Node& record, Skipped& skipped) {
    FamilyRecord family;
    family.line = record.line;
    for (const Node& child : record.children) {
        if (child.tag == "HUSB") {
            // With several HUSB lines the last one counts, and likewise for WIFE; children are all
            // collected.
            family.husband = child.value;
        } else if (child.tag == "WIFE") {
            family.wife = child.value;
        } else if (child.tag == "CHIL") {
            family.children.push_back(child.value);
        } else if (child.tag == "MARR") {
            if (const Node* date = childOf(child, "DATE"); date != nullptr) {
                family.marriage = sortableDate(date->value);
            }
        } else {
            skipped.note(child, "FAM");
        }
    }
    return family;
}

void addLink(ImportedCard& card, LinkKind kind, int fileIndex, const std::string& xref) {
    card.links.push_back({kind, std::to_string(fileIndex) + "#" + xref});
}

// Whether family a gives the partner rather than family b (listed before a):
// the later marriage where both have an exact date, else the one listed later.
bool givesPartnerBefore(const FamilyRecord& a, const FamilyRecord& b) {
    // On equal dates a wins too, being the one listed later. One unknown date is enough to let the
    // order in the file decide.
    return a.marriage == 0 || b.marriage == 0 || a.marriage >= b.marriage;
}

// Turns the families into the cards' slots.
void linkFamilies(const std::vector<FamilyRecord>& families, std::vector<ImportedCard>& cards,
                  const std::unordered_map<std::string, std::size_t>& byXref, int fileIndex,
                  const std::string& fileName, Diagnostics& diagnostics) {
    // The pointers lead into cards, so nothing may be added to it while this function runs.
    const auto find = [&](const std::string& xref) -> ImportedCard* {
        const auto found = byXref.find(xref);
        return found == byXref.end() ? nullptr : &cards[found->second];
    };
    // Per person the family that gives the partner, and those left out.
    std::unordered_map<std::string, std::vector<std::size_t>> partnered;
    // First pass: gathers for each person the families naming both a husband and a wife, in file
    // order. A family with one parent has no say in who the partner is.
    for (std::size_t f = 0; f < families.size(); ++f) {
        const FamilyRecord& family = families[f];
        if (!family.husband.empty() && !family.wife.empty()) {
            partnered[family.husband].push_back(f);
            partnered[family.wife].push_back(f);
        }
    }
    std::unordered_map<std::string, std::size_t> chosen;
    for (const auto& [xref, list] : partnered) {
        std::size_t best = list.front();
        for (const std::size_t f : list) {
            // f is never listed before best, as givesPartnerBefore requires. Marriages of 1920 and
            // 1935 give the second; if either has no exact date, the later listed one wins.
            if (givesPartnerBefore(families[f], families[best])) {
                best = f;
            }
        }
        chosen[xref] = best;
    }
    for (std::size_t f = 0; f < families.size(); ++f) {
        const FamilyRecord& family = families[f];
        ImportedCard* husband = find(family.husband);
        ImportedCard* wife = find(family.wife);
        if (husband != nullptr && wife != nullptr) {
            // Both must have chosen this family, so that partner links always go both ways. If A
            // married B in 1920 and C in 1935, A and C are linked and B gets no partner, even
            // though this is B's only family.
            if (chosen[family.husband] == f && chosen[family.wife] == f) {
                addLink(*husband, LinkKind::PARTNER, fileIndex, family.wife);
                addLink(*wife, LinkKind::PARTNER, fileIndex, family.husband);
            } else {
                warn(diagnostics, {fileName, family.line},
                     "family of " + family.husband + " and " + family.wife +
                         ": one of them has a later family; no PARTNER from this one");
            }
        }
        // The two lists run in parallel: entry c of each is the same child.
        std::vector<ImportedCard*> children;
        std::vector<std::string> childXrefs;
        for (const std::string& xref : family.children) {
            if (ImportedCard* child = find(xref); child != nullptr) {
                const bool hasParents =
                    std::any_of(child->links.begin(), child->links.end(), [](const auto& link) {
                        return link.kind == LinkKind::FATHER || link.kind == LinkKind::MOTHER ||
                               link.kind == LinkKind::SIBLING;
                    });
                // A child linked by an earlier family stays with it, which prevents a second
                // father or mother and keeps it from standing in two sibling rings.
                if (hasParents) {
                    continue;
                }
                children.push_back(child);
                childXrefs.push_back(xref);
            }
        }
        if (children.empty()) {
            continue;
        }
        // A parent holds one CHILD link, to the first child of the first family that has any left
        // to link. The other children are reached through the ring.
        for (ImportedCard* parent : {husband, wife}) {
            if (parent != nullptr &&
                std::none_of(parent->links.begin(), parent->links.end(),
                             [](const auto& link) { return link.kind == LinkKind::CHILD; })) {
                addLink(*parent, LinkKind::CHILD, fileIndex, childXrefs.front());
            }
        }
        for (std::size_t c = 0; c < children.size(); ++c) {
            if (husband != nullptr) {
                addLink(*children[c], LinkKind::FATHER, fileIndex, family.husband);
            }
            if (wife != nullptr) {
                addLink(*children[c], LinkKind::MOTHER, fileIndex, family.wife);
            }
            // Each child points at the next and the last at the first: three give 0 to 1, 1 to 2,
            // 2 to 0. An only child would point at itself, hence the test.
            if (children.size() > 1) {
                addLink(*children[c], LinkKind::SIBLING, fileIndex,
                        childXrefs[(c + 1) % children.size()]);
            }
        }
    }
}

// Month names in English and German. monthOf compares whole words, so a spelling with a full stop
// needs an entry of its own.
constexpr std::pair<std::string_view, int> MONTHS[] = {
    {"JAN", 1}, {"FEB", 2},  {"MAR", 3},  {"APR", 4},  {"MAY", 5},  {"JUN", 6}, {"JUL", 7},
    {"AUG", 8}, {"SEP", 9},  {"OCT", 10}, {"NOV", 11}, {"DEC", 12}, {"MRZ", 3}, {"MÄR", 3},
    {"MAI", 5}, {"OKT", 10}, {"DEZ", 12}, {"JAN.", 1}, {"MAE", 3},  {"MRZ.", 3}};

int monthOf(std::string_view name) {
    for (const auto& [text, month] : MONTHS) {
        if (name == text) {
            return month;
        }
    }
    // 0 stands for no month; gedcomCardDate tests for it before it calls daysIn.
    return 0;
}

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 .. 12, as it is used as an index without a check.
int daysIn(int month, int year) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : DAYS[month - 1];
}

} // namespace

// Splits "0 @I1@ INDI" into level 0, xref "@I1@", tag "INDI" and an empty value. When it returns
// false, parsed may already be partly filled and must not be used.
bool parseGedcomLine(std::string_view line, GedcomLine& parsed) {
    line = trimmed(line);
    // A byte order mark before the level number would otherwise fail the digit test.
    if (line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);
    }
    std::size_t i = 0;
    while (i < line.size() && isDigit(line[i])) {
        ++i;
    }
    // At most two digits, so levels run from 0 to 99 and the stoi below cannot overflow.
    if (i == 0 || i > 2 || i >= line.size() || line[i] != ' ') {
        return false;
    }
    parsed.level = std::stoi(std::string(line.substr(0, i)));
    std::string_view rest = line.substr(i + 1);
    while (rest.starts_with(' ')) {
        rest.remove_prefix(1);
    }
    parsed.xref.clear();
    // An @ before the tag is the record's own xref. One after the tag is a pointer and stays in
    // the value.
    if (rest.starts_with('@')) {
        const std::size_t close = rest.find('@', 1);
        // A space must follow the closing @, because a tag still has to come.
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ' ') {
            return false;
        }
        parsed.xref = rest.substr(0, close + 1);
        rest.remove_prefix(close + 2);
        while (rest.starts_with(' ')) {
            rest.remove_prefix(1);
        }
    }
    const std::size_t tagEnd = rest.find(' ');
    const std::string_view tag = rest.substr(0, tagEnd);
    if (tag.empty() || !std::all_of(tag.begin(), tag.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_';
        })) {
        return false;
    }
    parsed.tag = upper(tag);
    // Only one space separates tag and value; further ones belong to the value, which keeps the
    // indentation of CONT lines.
    parsed.value = tagEnd == std::string_view::npos ? "" : rest.substr(tagEnd + 1);
    return true;
}

// Turns "3 MAY 1920" into "03.05.1920" and gives an empty string for anything but a full, existing
// day. Callers take the empty string as inexact.
std::string gedcomCardDate(std::string_view value) {
    std::string text = upper(trimmed(value));
    // The Gregorian calendar may be named in front. Another calendar's name stays as an extra
    // word, so that date fails the three-word test instead of being read as Gregorian.
    if (text.starts_with("@#DGREGORIAN@")) {
        text = std::string(trimmed(std::string_view(text).substr(13)));
    } else if (text.starts_with("GREGORIAN ")) {
        text = std::string(trimmed(std::string_view(text).substr(10)));
    }
    // DAY MONTH YEAR, each one word.
    std::vector<std::string_view> words;
    // The words are views into text, which must not change until the result is built.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        words.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? "" : trimmed(rest.substr(end));
    }
    // Turns away "1920", "MAY 1920" and "ABT 1900" for their number of words, and "ABT MAY 1920"
    // for its first word.
    if (words.size() != 3 || words[0].size() > 2 || words[2].size() != 4) {
        return "";
    }
    const auto digits = [](std::string_view w) { return std::all_of(w.begin(), w.end(), isDigit); };
    // Checked before stoi, which throws on a word without digits.
    if (!digits(words[0]) || !digits(words[2])) {
        return "";
    }
    const int day = std::stoi(std::string(words[0]));
    const int month = monthOf(words[1]);
    const int year = std::stoi(std::string(words[2]));
    // The month test has to come first, as daysIn cannot take 0. 29 FEB 1900 is refused, 29 FEB
    // 2000 accepted.
    if (month == 0 || day < 1 || day > daysIn(month, year)) {
        return "";
    }
    // Day and month are padded to two digits, so the result has ten characters; sortableDate cuts
    // it at fixed positions.
    std::string out = (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? ".0" : ".") +
                      std::to_string(month) + "." + std::string(words[2]);
    return out;
}

bool readGedcom(std::string_view text, const std::string& fileName, int fileIndex,
                const CardSink& sink, Diagnostics& diagnostics) {
    int goodLines = 0;
    const std::vector<Node> records = recordsOf(text, fileName, goodLines, diagnostics);
    // Text without one line of GEDCOM form is an error. With such lines but no INDI record, the
    // call succeeds and delivers no card.
    if (goodLines == 0) {
        fail(diagnostics, {fileName, 0}, "holds no GEDCOM line");
        return false;
    }
    // Collected before any card is made, because a NOTE record may stand after the person pointing
    // at it. The pointers lead into records, which stays unchanged.
    std::unordered_map<std::string, const Node*> notes;
    for (const Node& record : records) {
        if (record.tag == "NOTE" && !record.xref.empty()) {
            notes.emplace(record.xref, &record);
        }
    }
    Skipped skipped;
    std::vector<ImportedCard> cards;
    std::unordered_map<std::string, std::size_t> byXref;
    std::vector<FamilyRecord> families;
    static const std::set<std::string_view> quietRecords = {"HEAD", "TRLR", "NOTE", "SUBM", "SUBN",
                                                            "SOUR", "REPO", "OBJE", "SNOTE"};
    for (const Node& record : records) {
        if (record.tag == "INDI") {
            // The size before the push_back is the new card's position. If an xref occurs twice,
            // both become cards, but families find the first.
            byXref.emplace(record.xref, cards.size());
            cards.push_back(cardOf(record, fileName, fileIndex, notes, skipped, diagnostics));
        } else if (record.tag == "FAM") {
            families.push_back(familyOf(record, skipped));
        } else if (!quietRecords.contains(record.tag)) {
            skipped.note(record);
        }
    }
    // Must run before the sink loop: the sink gets finished cards and would miss links added
    // later.
    linkFamilies(families, cards, byXref, fileIndex, fileName, diagnostics);
    for (const auto& [tag, line] : skipped.firstLine) {
        warn(diagnostics, {fileName, line},
             tag + " is not kept on cards; skipped wherever it stands");
    }
    for (const ImportedCard& card : cards) {
        sink(card);
    }
    return true;
}

// Adds the cards to those already in the list, so several files can be read into one, each with
// its own fileIndex.
bool readGedcom(std::string_view text, const std::string& fileName, int fileIndex,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    return readGedcom(
        text, fileName, fileIndex, [&cards](const ImportedCard& card) { cards.push_back(card); },
        diagnostics);
}

} // namespace converter
