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
    // The card's values as they are read, which its values view once it ends.
    std::array<std::string, CARD_FIELD_COUNT> texts;
    bool hasName = false;
    std::string formattedName;
    bool hasAddress = false;
    std::set<std::string> dropped;
    // Room for one component while it is read.
    std::string component;
};

// Starts the reading of a new card; the texts keep their room.
void beginCard(CardReading& reading, const std::string& fileName, int line) {
    clearImportedCard(reading.card);
    for (std::string& text : reading.texts) {
        text.clear();
    }
    reading.card.place.file = fileName;
    reading.card.place.line = line;
    reading.hasName = false;
    reading.formattedName.clear();
    reading.hasAddress = false;
    reading.dropped.clear();
}

// Appends part to text, a blank between them, unless part is empty.
void appendWord(std::string& text, std::string_view part) {
    if (!part.empty()) {
        if (!text.empty()) {
            text += ' ';
        }
        text.append(part);
    }
}

// The values of a component, unescaped and joined by blanks, into text.
void readComponent(std::string_view component, std::string& text) {
    // Without commas and backslashes a component is its own text.
    if (std::none_of(component.begin(), component.end(),
                     [](char c) { return c == ',' || c == '\\'; })) {
        text.assign(component);
        return;
    }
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

// The next component into text (empty after the last); false after the last.
bool readNextComponent(ValueParts& components, std::string& text) {
    // Most components hold neither a list nor an escape: they are their own
    // text, found in one look.
    if (!components.ended) {
        const std::string_view rest = components.rest;
        std::size_t end = 0;
        while (end < rest.size() && !STOPS_A_COMPONENT[static_cast<unsigned char>(rest[end])]) {
            ++end;
        }
        if (end == rest.size() || rest[end] == ';') {
            text.assign(rest.substr(0, end));
            components.ended = end == rest.size();
            components.rest = components.ended ? std::string_view() : rest.substr(end + 1);
            return true;
        }
    }
    std::string_view component;
    const bool present = nextPart(components, component);
    readComponent(component, text);
    return present;
}

// N: family; given; additional; prefixes (salutation, then title); suffixes.
void readName(CardReading& reading, std::string_view value) {
    auto& v = reading.texts;
    ValueParts components{value, ';'};
    readNextComponent(components, v[NAME]);
    readNextComponent(components, v[FIRST_NAME]);
    readNextComponent(components, reading.component);
    appendWord(v[FIRST_NAME], reading.component);
    std::string_view prefixes;
    if (nextPart(components, prefixes)) {
        ValueParts parts{prefixes, ','};
        std::string_view part;
        nextPart(parts, part);
        v[SALUTATION].clear();
        appendUnescaped(v[SALUTATION], part);
        while (nextPart(parts, part)) {
            if (!v[TITLE].empty() && !part.empty()) {
                v[TITLE] += ' ';
            }
            appendUnescaped(v[TITLE], part);
        }
    }
    readNextComponent(components, reading.component);
    appendWord(v[TITLE], reading.component);
    reading.hasName = !v[NAME].empty() || !v[FIRST_NAME].empty();
}

// A name from FN alone: the last word is the family name.
void nameFromFormattedName(CardReading& reading) {
    const std::string& full = reading.formattedName;
    const std::size_t blank = full.find_last_of(' ');
    if (blank == std::string::npos) {
        reading.texts[NAME] = full;
        return;
    }
    reading.texts[NAME] = full.substr(blank + 1);
    reading.texts[FIRST_NAME] = full.substr(0, blank);
}

// ADR: post office box; extended address; street; town; region; postcode; country.
void readAddress(CardReading& reading, std::string_view value) {
    auto& v = reading.texts;
    ValueParts components{value, ';'};
    readNextComponent(components, reading.component);
    readNextComponent(components, reading.component);
    readNextComponent(components, v[STREET]);
    readNextComponent(components, v[TOWN]);
    readNextComponent(components, reading.component);
    readNextComponent(components, v[POSTCODE]);
    readNextComponent(components, v[COUNTRY]);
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
    std::string& number = reading.texts[field];
    if (!number.empty()) {
        reading.dropped.insert(field == FAX ? "TEL (further fax)" : "TEL (further number)");
        return;
    }
    appendUnescaped(number, line.value);
    if (number.size() > 4 && sameIgnoringCase(std::string_view(number).substr(0, 4), "tel:")) {
        number.erase(0, 4);
    }
}

// GENDER (4.0) and X-GENDER: M, F, or male/female as some apps write it.
void readSex(CardReading& reading, std::string_view value) {
    ValueParts components{value, ';'};
    std::string_view sex;
    nextPart(components, sex);
    if (sameIgnoringCase(sex, "M") || sameIgnoringCase(sex, "male")) {
        reading.texts[SEX] = "M";
    } else if (sameIgnoringCase(sex, "F") || sameIgnoringCase(sex, "W") ||
               sameIgnoringCase(sex, "female")) {
        reading.texts[SEX] = "W";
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
void readDate(std::string& field, std::string_view value) {
    constexpr std::string_view PREFIX = "VALUE=DATE:";
    assignUnescaped(field, value);
    if (field.size() > PREFIX.size() &&
        sameIgnoringCase(std::string_view(field).substr(0, PREFIX.size()), PREFIX)) {
        field.erase(0, PREFIX.size());
    }
}

void readFirstText(CardReading& reading, std::size_t field, const ContentLine& line) {
    if (reading.texts[field].empty()) {
        assignUnescaped(reading.texts[field], line.value);
    } else {
        reading.dropped.insert(nameInCapitals(line));
    }
}

void readProperty(CardReading& reading, Property property, const ContentLine& line) {
    auto& v = reading.texts;
    switch (property) {
    case Property::NAME:
        readName(reading, line.value);
        break;
    case Property::FORMATTED_NAME:
        assignUnescaped(reading.formattedName, line.value);
        break;
    case Property::UID:
        readKey(reading.card.key, line.value);
        break;
    case Property::BIRTHDAY:
        readDate(v[BORN_ON], line.value);
        break;
    case Property::DEATH_DATE:
        assignUnescaped(v[DIED_ON], line.value);
        break;
    case Property::BIRTH_PLACE:
        assignUnescaped(v[BORN_IN], line.value);
        break;
    case Property::DEATH_PLACE:
        assignUnescaped(v[DIED_IN], line.value);
        break;
    case Property::BIRTH_NAME:
        assignUnescaped(v[BIRTH_NAME], line.value);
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
    for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
        reading.card.values[field] = reading.texts[field];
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
    while (readLogicalLine(reader, logical)) {
        const auto place = [&] { return SourcePlace{fileName, logical.line}; };
        if (!parseContentLine(logical.text, line)) {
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
