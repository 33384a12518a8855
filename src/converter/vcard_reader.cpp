#include "converter/vcard_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "converter/card_columns.h"
#include "converter/vcard_lines.h"

namespace converter {
namespace {

// The properties a card takes, and those that carry nothing a card keeps
// (SILENT), left out without a word; any other is left out with a warning.
enum class Property {
    NAME,
    FORMATTED_NAME,
    UID,
    BIRTHDAY,
    DEATH_DATE,
    BIRTH_PLACE,
    DEATH_PLACE,
    BIRTH_NAME,
    SEX,
    ADDRESS,
    TELEPHONE,
    PROFESSION,
    NOTE,
    RELATED,
    BEGIN,
    END,
    SILENT,
    OTHER
};

constexpr std::pair<std::string_view, Property> PROPERTIES[] = {
    {"BEGIN", Property::BEGIN},
    {"END", Property::END},
    {"VERSION", Property::SILENT},
    {"UID", Property::UID},
    {"FN", Property::FORMATTED_NAME},
    {"N", Property::NAME},
    {"TEL", Property::TELEPHONE},
    {"ADR", Property::ADDRESS},
    {"BDAY", Property::BIRTHDAY},
    {"NOTE", Property::NOTE},
    {"TITLE", Property::PROFESSION},
    {"GENDER", Property::SEX},
    {"X-GENDER", Property::SEX},
    {"RELATED", Property::RELATED},
    {"BIRTHPLACE", Property::BIRTH_PLACE},
    {"X-BIRTHPLACE", Property::BIRTH_PLACE},
    {"DEATHDATE", Property::DEATH_DATE},
    {"X-DEATHDATE", Property::DEATH_DATE},
    {"DEATHPLACE", Property::DEATH_PLACE},
    {"X-DEATHPLACE", Property::DEATH_PLACE},
    {"X-MAIDENNAME", Property::BIRTH_NAME},
    {"PRODID", Property::SILENT},
    {"REV", Property::SILENT},
    {"KIND", Property::SILENT},
    {"CLIENTPIDMAP", Property::SILENT},
    {"SOURCE", Property::SILENT},
};

// True when name is the known name (in capitals) in any case. Byte by byte:
// the names are short, a call would cost more. Most files write the names in
// capitals, and the first letter tells most names of one length apart.
bool isName(std::string_view known, std::string_view name) {
    if (known.size() != name.size() || known.empty()) {
        return false;
    }
    if ((name[0] & ~0x20) != known[0] && name[0] != known[0]) {
        return false;
    }
    if (name == known) {
        return true;
    }
    for (std::size_t i = 0; i < known.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != known[i]) {
            return false;
        }
    }
    return true;
}

// The longest name of PROPERTIES is shorter.
constexpr std::size_t NAME_LENGTH_LIMIT = 16;

// PROPERTIES by the length of their names, in their order: a line's name is
// compared with those of its length only.
using PropertiesOfOneLength = std::vector<std::pair<std::string_view, Property>>;
const std::array<PropertiesOfOneLength, NAME_LENGTH_LIMIT>& propertiesByLength() {
    static const auto table = [] {
        std::array<PropertiesOfOneLength, NAME_LENGTH_LIMIT> made;
        for (const auto& entry : PROPERTIES) {
            made[entry.first.size()].push_back(entry);
        }
        return made;
    }();
    return table;
}

// The property of a name in any case.
Property propertyOf(std::string_view name) {
    if (name.size() >= NAME_LENGTH_LIMIT) {
        return Property::OTHER;
    }
    // The names most cards have, as most files write them (in capitals), told
    // at once; any other name and any other case through the table.
    switch (name.size()) {
    case 1:
        if (name[0] == 'N') {
            return Property::NAME;
        }
        break;
    case 2:
        if (name == "FN") {
            return Property::FORMATTED_NAME;
        }
        break;
    case 3:
        if (name == "UID") {
            return Property::UID;
        }
        if (name == "END") {
            return Property::END;
        }
        if (name == "TEL") {
            return Property::TELEPHONE;
        }
        if (name == "ADR") {
            return Property::ADDRESS;
        }
        break;
    case 4:
        if (name == "BDAY") {
            return Property::BIRTHDAY;
        }
        if (name == "NOTE") {
            return Property::NOTE;
        }
        break;
    case 5:
        if (name == "BEGIN") {
            return Property::BEGIN;
        }
        if (name == "TITLE") {
            return Property::PROFESSION;
        }
        break;
    case 6:
        if (name == "GENDER") {
            return Property::SEX;
        }
        break;
    case 7:
        if (name == "VERSION") {
            return Property::SILENT;
        }
        if (name == "RELATED") {
            return Property::RELATED;
        }
        break;
    case 8:
        if (name == "X-GENDER") {
            return Property::SEX;
        }
        break;
    case 12:
        if (name == "X-BIRTHPLACE") {
            return Property::BIRTH_PLACE;
        }
        if (name == "X-MAIDENNAME") {
            return Property::BIRTH_NAME;
        }
        break;
    default:
        break;
    }
    for (const auto& [known, property] : propertiesByLength()[name.size()]) {
        if (isName(known, name)) {
            return property;
        }
    }
    return Property::OTHER;
}

// A property's name as warnings name it: in capitals.
std::string nameInCapitals(const ContentLine& line) {
    std::string name(line.name);
    for (char& c : name) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name;
}

struct CardReading {
    ImportedCard card;
    // Whether the line being read stands in the file's text, which lasts
    // until the card is handed over; a folded line is joined in the line
    // reader's room, which the next folded line takes.
    bool lineLasts = true;
    // Room by field for the values that must be made (unescaped, joined, or
    // from a folded line); the card's values view it.
    std::array<std::string, CARD_FIELD_COUNT> made;
    // Room for one value while it is put together.
    std::string scratch;
    bool hasName = false;
    // FN, which gives the name when N does not; a view as the values are.
    std::string_view formattedName;
    std::string formattedRoom;
    bool hasAddress = false;
    std::set<std::string> dropped;
};

// Starts the reading of a new card; the rooms keep their room.
void beginCard(CardReading& reading, const std::string& fileName, int line) {
    clearImportedCard(reading.card);
    reading.card.place.file = fileName;
    reading.card.place.line = line;
    reading.hasName = false;
    reading.formattedName = {};
    reading.hasAddress = false;
    reading.dropped.clear();
}

// A value as read: a view of the line, or of a text made from it in the
// reading's scratch room (unescaped or joined), which the next one takes.
struct ValueRead {
    std::string_view text;
    bool made = false;
};

// The value as a view that lasts until the card is handed over: itself
// where it is a view of the file's text, else a copy in room.
std::string_view lasting(const CardReading& reading, ValueRead value, std::string& room) {
    if ((value.made || !reading.lineLasts) && !value.text.empty()) {
        room.assign(value.text);
        return room;
    }
    return value.text;
}

void setValue(CardReading& reading, std::size_t field, ValueRead value) {
    reading.card.values[field] = lasting(reading, value, reading.made[field]);
}

// Appends the word to the field's value, a blank between them, unless the
// word is empty.
void appendWord(CardReading& reading, std::size_t field, ValueRead word) {
    if (word.text.empty()) {
        return;
    }
    const std::string_view current = reading.card.values[field];
    if (current.empty()) {
        setValue(reading, field, word);
        return;
    }
    std::string& room = reading.made[field];
    if (current.data() != room.data()) {
        room.assign(current);
    }
    room += ' ';
    room.append(word.text);
    reading.card.values[field] = room;
}

// An escaped text value, unescaped (in the scratch room) where it has escapes.
ValueRead unescapedValue(CardReading& reading, std::string_view escaped) {
    // Most values hold no backslash at all.
    if (escaped.find('\\') == std::string_view::npos) {
        return {escaped, false};
    }
    reading.scratch.clear();
    appendUnescaped(reading.scratch, escaped);
    return {reading.scratch, true};
}

// The values of a component, unescaped and joined by blanks.
ValueRead componentValue(CardReading& reading, std::string_view component) {
    // Without commas and backslashes a component is its own text.
    if (std::none_of(component.begin(), component.end(),
                     [](char c) { return c == ',' || c == '\\'; })) {
        return {component, false};
    }
    std::string& text = reading.scratch;
    text.clear();
    ValueParts values{component, ','};
    for (std::string_view value; nextPart(values, value);) {
        if (!value.empty()) {
            if (!text.empty()) {
                text += ' ';
            }
            appendUnescaped(text, value);
        }
    }
    return {text, true};
}

// The bytes at which a component stops being its own text: its end, a list
// or an escape.
constexpr std::array<bool, 256> STOPS_A_COMPONENT = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {';', ',', '\\'}) {
        stops[c] = true;
    }
    return stops;
}();

// The next component's value (empty after the last); false after the last.
bool readNextComponent(ValueParts& components, CardReading& reading, ValueRead& value) {
    // Most components hold neither a list nor an escape: they are their own
    // text, found in one look.
    if (!components.ended) {
        const std::string_view rest = components.rest;
        std::size_t end = 0;
        while (end < rest.size() && !STOPS_A_COMPONENT[static_cast<unsigned char>(rest[end])]) {
            ++end;
        }
        if (end == rest.size() || rest[end] == ';') {
            value = {rest.substr(0, end), false};
            components.ended = end == rest.size();
            components.rest = components.ended ? std::string_view() : rest.substr(end + 1);
            return true;
        }
    }
    std::string_view component;
    const bool present = nextPart(components, component);
    value = componentValue(reading, component);
    return present;
}

// The next component as the field's value.
void readComponentInto(ValueParts& components, CardReading& reading, std::size_t field) {
    ValueRead value;
    readNextComponent(components, reading, value);
    setValue(reading, field, value);
}

// Passes over a component that no field takes.
void skipComponent(ValueParts& components, CardReading& reading) {
    ValueRead value;
    readNextComponent(components, reading, value);
}

// N: family; given; additional; prefixes (salutation, then title); suffixes.
void readName(CardReading& reading, std::string_view value) {
    const auto& v = reading.card.values;
    ValueParts components{value, ';'};
    readComponentInto(components, reading, NAME);
    readComponentInto(components, reading, FIRST_NAME);
    ValueRead additional;
    readNextComponent(components, reading, additional);
    appendWord(reading, FIRST_NAME, additional);
    std::string_view prefixes;
    if (nextPart(components, prefixes)) {
        ValueParts parts{prefixes, ','};
        std::string_view part;
        nextPart(parts, part);
        setValue(reading, SALUTATION, unescapedValue(reading, part));
        while (nextPart(parts, part)) {
            appendWord(reading, TITLE, unescapedValue(reading, part));
        }
    }
    ValueRead suffixes;
    readNextComponent(components, reading, suffixes);
    appendWord(reading, TITLE, suffixes);
    reading.hasName = !v[NAME].empty() || !v[FIRST_NAME].empty();
}

// A name from FN alone: the last word is the family name.
void nameFromFormattedName(CardReading& reading) {
    const std::string_view full = reading.formattedName;
    const std::size_t blank = full.find_last_of(' ');
    if (blank == std::string_view::npos) {
        reading.card.values[NAME] = full;
        return;
    }
    reading.card.values[NAME] = full.substr(blank + 1);
    reading.card.values[FIRST_NAME] = full.substr(0, blank);
}

// ADR: post office box; extended address; street; town; region; postcode; country.
void readAddress(CardReading& reading, std::string_view value) {
    ValueParts components{value, ';'};
    skipComponent(components, reading);
    skipComponent(components, reading);
    readComponentInto(components, reading, STREET);
    readComponentInto(components, reading, TOWN);
    skipComponent(components, reading);
    readComponentInto(components, reading, POSTCODE);
    readComponentInto(components, reading, COUNTRY);
    reading.hasAddress = true;
}

// The text of a value, unescaped, as the field's whole text.
void assignUnescaped(std::string& field, std::string_view value) {
    field.clear();
    appendUnescaped(field, value);
}

// The word's capitals A to Z as small letters; every other byte, those with
// the high bit among them, as it is.
std::uint64_t smallLettersOf(std::uint64_t word) {
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGH_BITS = 0x80 * ONES;
    // On the low seven bits of each byte neither sum carries into the next.
    const std::uint64_t low = word & ~HIGH_BITS;
    const std::uint64_t fromCapitalA = low + (0x80 - 'A') * ONES;
    const std::uint64_t beyondCapitalZ = low + (0x80 - 'Z' - 1) * ONES;
    const std::uint64_t capitals = fromCapitalA & ~beyondCapitalZ & ~word & HIGH_BITS;
    return word | (capitals >> 2);
}

// The key of an escaped UID value, into key: links compare UIDs apart from
// case. Eight bytes at a time: UIDs are long.
void readKey(std::string& key, std::string_view value) {
    assignUnescaped(key, value);
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + sizeof word <= key.size(); i += sizeof word) {
        std::memcpy(&word, key.data() + i, sizeof word);
        word = smallLettersOf(word);
        std::memcpy(key.data() + i, &word, sizeof word);
    }
    for (; i < key.size(); ++i) {
        const char c = key[i];
        key[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

void readTelephone(CardReading& reading, const ContentLine& line) {
    const std::size_t field = hasType(line, "fax") ? FAX : PHONE;
    if (!reading.card.values[field].empty()) {
        reading.dropped.insert(field == FAX ? "TEL (further fax)" : "TEL (further number)");
        return;
    }
    ValueRead number = unescapedValue(reading, line.value);
    if (number.text.size() > 4 && sameIgnoringCase(number.text.substr(0, 4), "tel:")) {
        number.text.remove_prefix(4);
    }
    setValue(reading, field, number);
}

// GENDER (4.0) and X-GENDER: M, F, or male/female as some apps write it.
void readSex(CardReading& reading, std::string_view value) {
    ValueParts components{value, ';'};
    std::string_view sex;
    nextPart(components, sex);
    if (sameIgnoringCase(sex, "M") || sameIgnoringCase(sex, "male")) {
        reading.card.values[SEX] = "M";
    } else if (sameIgnoringCase(sex, "F") || sameIgnoringCase(sex, "W") ||
               sameIgnoringCase(sex, "female")) {
        reading.card.values[SEX] = "W";
    }
}

void readRelated(CardReading& reading, const ContentLine& line) {
    static constexpr std::pair<std::string_view, LinkKind> TYPES[] = {
        {"spouse", LinkKind::PARTNER},
        {"sibling", LinkKind::SIBLING},
        {"child", LinkKind::CHILD},
        {"parent", LinkKind::PARENT}};
    for (const auto& [type, kind] : TYPES) {
        if (hasType(line, type)) {
            readKey(reading.card.links.emplace_back(ImportedLink{kind, {}}).target, line.value);
            return;
        }
    }
    reading.dropped.insert("RELATED");
}

// A date, without its parameter when it is written inside the value
// ("VALUE=DATE:19600512").
void readDate(CardReading& reading, std::size_t field, std::string_view value) {
    constexpr std::string_view PREFIX = "VALUE=DATE:";
    ValueRead date = unescapedValue(reading, value);
    if (date.text.size() > PREFIX.size() &&
        sameIgnoringCase(date.text.substr(0, PREFIX.size()), PREFIX)) {
        date.text.remove_prefix(PREFIX.size());
    }
    setValue(reading, field, date);
}

// The field's text from the first line that gives it; a later one is dropped.
void readFirstText(CardReading& reading, std::size_t field, const ContentLine& line) {
    if (reading.card.values[field].empty()) {
        setValue(reading, field, unescapedValue(reading, line.value));
    } else {
        reading.dropped.insert(nameInCapitals(line));
    }
}

// The field's value, unescaped.
void readText(CardReading& reading, std::size_t field, const ContentLine& line) {
    setValue(reading, field, unescapedValue(reading, line.value));
}

void readProperty(CardReading& reading, Property property, const ContentLine& line) {
    switch (property) {
    case Property::NAME:
        readName(reading, line.value);
        break;
    case Property::FORMATTED_NAME:
        reading.formattedName =
            lasting(reading, unescapedValue(reading, line.value), reading.formattedRoom);
        break;
    case Property::UID:
        readKey(reading.card.key, line.value);
        break;
    case Property::BIRTHDAY:
        readDate(reading, BORN_ON, line.value);
        break;
    case Property::DEATH_DATE:
        readText(reading, DIED_ON, line);
        break;
    case Property::BIRTH_PLACE:
        readText(reading, BORN_IN, line);
        break;
    case Property::DEATH_PLACE:
        readText(reading, DIED_IN, line);
        break;
    case Property::BIRTH_NAME:
        readText(reading, BIRTH_NAME, line);
        break;
    case Property::SEX:
        readSex(reading, line.value);
        break;
    case Property::ADDRESS:
        if (reading.hasAddress) {
            reading.dropped.insert(nameInCapitals(line));
        } else {
            readAddress(reading, line.value);
        }
        break;
    case Property::TELEPHONE:
        readTelephone(reading, line);
        break;
    case Property::PROFESSION:
        readFirstText(reading, PROFESSION, line);
        break;
    case Property::NOTE:
        readFirstText(reading, REMARK, line);
        break;
    case Property::RELATED:
        readRelated(reading, line);
        break;
    case Property::SILENT:
        break;
    default:
        reading.dropped.insert(nameInCapitals(line));
    }
}

void finishCard(CardReading& reading, const CardSink& sink, Diagnostics& diagnostics) {
    if (!reading.hasName) {
        nameFromFormattedName(reading);
    }
    if (!reading.dropped.empty()) {
        std::string names;
        for (const std::string& name : reading.dropped) {
            names += (names.empty() ? "" : ", ") + name;
        }
        warn(diagnostics, reading.card.place, "not kept (the card has no field for it): " + names);
    }
    sink(reading.card);
}

} // namespace

bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    return readVcards(
        text, fileName, [&cards](const ImportedCard& card) { cards.push_back(card); }, diagnostics);
}

namespace {

// Reads the cards of the reader's lines; at the end of a whole file a vCard
// not ended is an error, at the end of a part it only makes the result false.
bool readCards(LogicalLineReader& reader, bool wholeFile, const std::string& fileName,
               const CardSink& sink, Diagnostics& diagnostics) {
    bool inside = false;
    CardReading reading;
    UnfoldedLine logical;
    ContentLine line;
    for (bool parsed = false; readContentLine(reader, logical, line, parsed);) {
        const auto place = [&] { return SourcePlace{fileName, logical.line}; };
        if (!parsed) {
            fail(diagnostics, place(),
                 inside ? "not a vCard line: " + quotedForMessage(logical.text)
                        : std::string("outside a vCard (BEGIN:VCARD expected)"));
            return false;
        }
        const Property property = propertyOf(line.name);
        const bool begin = property == Property::BEGIN && sameIgnoringCase(line.value, "VCARD");
        const bool end = property == Property::END && sameIgnoringCase(line.value, "VCARD");
        if (begin && inside) {
            fail(diagnostics, reading.card.place,
                 "vCard without END:VCARD (the next begins on line " +
                     std::to_string(logical.line) + ")");
            return false;
        }
        if (!inside && !begin) {
            fail(diagnostics, place(), "outside a vCard (BEGIN:VCARD expected)");
            return false;
        }
        if (begin) {
            beginCard(reading, fileName, logical.line);
            inside = true;
        } else if (end) {
            finishCard(reading, sink, diagnostics);
            inside = false;
        } else {
            reading.lineLasts = logical.text.data() != reader.joined.data();
            readProperty(reading, property, line);
        }
    }
    if (inside && wholeFile) {
        fail(diagnostics, reading.card.place, "vCard without END:VCARD (the file ends first)");
    }
    return !inside;
}

} // namespace

bool readVcards(std::string_view text, const std::string& fileName, const CardSink& sink,
                Diagnostics& diagnostics) {
    LogicalLineReader reader{text};
    return readCards(reader, true, fileName, sink, diagnostics);
}

bool readVcardPart(std::string_view part, int linesBefore, const std::string& fileName,
                   const CardSink& sink, Diagnostics& diagnostics) {
    LogicalLineReader reader{part};
    reader.physicalLine = linesBefore;
    return readCards(reader, false, fileName, sink, diagnostics);
}

} // namespace converter
