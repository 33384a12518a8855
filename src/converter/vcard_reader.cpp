#include "converter/vcard_reader.h"

#include <set>
#include <utility>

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

// The property of a name in any case.
Property propertyOf(std::string_view name) {
    for (const auto& [known, property] : PROPERTIES) {
        if (sameIgnoringCase(known, name)) {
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
    bool hasName = false;
    // FN, which gives the name when N does not.
    std::string formattedName;
    bool hasAddress = false;
    // The properties left out, for the card's warning.
    std::set<std::string> dropped;
};

// Appends the word to the text, a blank between them, unless the word is empty.
void appendWord(std::string& text, std::string_view word) {
    if (word.empty()) {
        return;
    }
    if (!text.empty()) {
        text += ' ';
    }
    text += word;
}

// The next component: its values unescaped and joined by blanks; empty after
// the last.
std::string nextComponent(ValueParts& components) {
    std::string_view component;
    nextPart(components, component);
    std::string text;
    ValueParts values{component, ','};
    for (std::string_view value; nextPart(values, value);) {
        appendWord(text, unescaped(value));
    }
    return text;
}

// N: family; given; additional; prefixes (salutation, then title); suffixes.
void readName(CardReading& reading, std::string_view value) {
    auto& v = reading.card.values;
    ValueParts components{value, ';'};
    v[NAME] = nextComponent(components);
    v[FIRST_NAME] = nextComponent(components);
    appendWord(v[FIRST_NAME], nextComponent(components));
    std::string_view prefixes;
    if (nextPart(components, prefixes)) {
        ValueParts parts{prefixes, ','};
        std::string_view part;
        nextPart(parts, part);
        v[SALUTATION] = unescaped(part);
        while (nextPart(parts, part)) {
            appendWord(v[TITLE], unescaped(part));
        }
    }
    appendWord(v[TITLE], nextComponent(components));
    reading.hasName = !v[NAME].empty() || !v[FIRST_NAME].empty();
}

// A name from FN alone: the last word is the family name.
void nameFromFormattedName(CardReading& reading) {
    const std::string& full = reading.formattedName;
    const std::size_t blank = full.find_last_of(' ');
    if (blank == std::string::npos) {
        reading.card.values[NAME] = full;
        return;
    }
    reading.card.values[NAME] = full.substr(blank + 1);
    reading.card.values[FIRST_NAME] = full.substr(0, blank);
}

// ADR: post office box; extended address; street; town; region; postcode; country.
void readAddress(CardReading& reading, std::string_view value) {
    auto& v = reading.card.values;
    ValueParts components{value, ';'};
    nextComponent(components);
    nextComponent(components);
    v[STREET] = nextComponent(components);
    v[TOWN] = nextComponent(components);
    nextComponent(components);
    v[POSTCODE] = nextComponent(components);
    v[COUNTRY] = nextComponent(components);
    reading.hasAddress = true;
}

// The key of an escaped UID value: links compare UIDs apart from case.
std::string keyOf(std::string_view value) {
    std::string key = unescaped(value);
    for (char& c : key) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

void readTelephone(CardReading& reading, const ContentLine& line) {
    const std::size_t field = hasType(line, "fax") ? FAX : PHONE;
    if (!reading.card.values[field].empty()) {
        reading.dropped.insert(field == FAX ? "TEL (further fax)" : "TEL (further number)");
        return;
    }
    std::string number = unescaped(line.value);
    if (number.size() > 4 && sameIgnoringCase(std::string_view(number).substr(0, 4), "tel:")) {
        number.erase(0, 4);
    }
    reading.card.values[field] = number;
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
            reading.card.links.push_back({kind, keyOf(line.value)});
            return;
        }
    }
    reading.dropped.insert("RELATED");
}

// A date, without its parameter when it is written inside the value
// ("VALUE=DATE:19600512").
void readDate(CardReading& reading, std::size_t field, std::string_view value) {
    constexpr std::string_view PREFIX = "VALUE=DATE:";
    std::string date = unescaped(value);
    if (date.size() > PREFIX.size() &&
        sameIgnoringCase(std::string_view(date).substr(0, PREFIX.size()), PREFIX)) {
        date.erase(0, PREFIX.size());
    }
    reading.card.values[field] = date;
}

// The field's text from the first line that gives it; a later one is dropped.
void readFirstText(CardReading& reading, std::size_t field, const ContentLine& line) {
    if (reading.card.values[field].empty()) {
        reading.card.values[field] = unescaped(line.value);
    } else {
        reading.dropped.insert(nameInCapitals(line));
    }
}

// Which field a property's value goes to, and how it is taken.
void readProperty(CardReading& reading, Property property, const ContentLine& line) {
    auto& v = reading.card.values;
    switch (property) {
    case Property::NAME:
        readName(reading, line.value);
        break;
    case Property::FORMATTED_NAME:
        reading.formattedName = unescaped(line.value);
        break;
    case Property::UID:
        reading.card.key = keyOf(line.value);
        break;
    case Property::BIRTHDAY:
        readDate(reading, BORN_ON, line.value);
        break;
    case Property::DEATH_DATE:
        v[DIED_ON] = unescaped(line.value);
        break;
    case Property::BIRTH_PLACE:
        v[BORN_IN] = unescaped(line.value);
        break;
    case Property::DEATH_PLACE:
        v[DIED_IN] = unescaped(line.value);
        break;
    case Property::BIRTH_NAME:
        v[BIRTH_NAME] = unescaped(line.value);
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

void finishCard(CardReading& reading, std::vector<ImportedCard>& cards,
                Diagnostics& diagnostics) {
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
    cards.push_back(std::move(reading.card));
}

} // namespace

bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    LineReader reader{text};
    LogicalLine logical;
    ContentLine line;
    CardReading reading;
    bool inside = false;
    while (readLogicalLine(reader, logical)) {
        const SourcePlace place{fileName, logical.line};
        if (!parseContentLine(logical.text, line)) {
            fail(diagnostics, place,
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
            fail(diagnostics, place, "outside a vCard (BEGIN:VCARD expected)");
            return false;
        }
        if (begin) {
            reading = CardReading{};
            reading.card.place = place;
            inside = true;
        } else if (end) {
            finishCard(reading, cards, diagnostics);
            inside = false;
        } else {
            readProperty(reading, property, line);
        }
    }
    if (inside) {
        fail(diagnostics, reading.card.place, "vCard without END:VCARD (the file ends first)");
    }
    return !inside;
}

} // namespace converter
