#include "converter/vcard_reader.h"

#include <array>
#include <bitset>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "converter/card_columns.h"
#include "converter/text_input.h"
#include "converter/vcard_address.h"
#include "converter/vcard_lines.h"
#include "converter/vcard_preference.h"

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

// The longest name of PROPERTIES is shorter.
constexpr std::size_t NAME_LENGTH_LIMIT = 16;

// PROPERTIES by the length of their names: a line's name is compared with
// those of its length only.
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
    for (const auto& [known, property] : propertiesByLength()[name.size()]) {
        if (sameIgnoringCase(known, name)) {
            return property;
        }
    }
    return Property::OTHER;
}

// A property's name as warnings name it: in capitals.
std::string nameInCapitals(std::string_view name) {
    std::string capitals(name);
    for (char& c : capitals) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return capitals;
}

struct CardReading {
    ImportedCard card;
    bool hasName = false;
    // FN, which gives the name when N does not.
    std::string formattedName;
    bool hasAddress = false;
    // The address taken, the one being read, and how preferred the lines
    // taken for the address, the telephone and the fax are.
    AddressParts address;
    AddressParts nextAddress;
    Preference addressPreference = Preference::MOBILE;
    Preference phonePreference = Preference::MOBILE;
    Preference faxPreference = Preference::MOBILE;
    // The properties left out, for the card's warning.
    std::set<std::string> dropped;
    // Which of N, FN and BDAY the card gave (a second one is left out), and
    // those left out with their lines, for the card's warning.
    std::bitset<static_cast<std::size_t>(Property::OTHER) + 1> given;
    std::string repeated;
    // The character sets that CHARSET parameters named and that are not known.
    std::set<std::string> unknownCharsets;
    // The TEL and ADR lines a preferred one took the place of, in reading order.
    std::vector<std::string> passedOver;
    // The name and parameters of the lines taken.
    std::string addressLine;
    std::string phoneLine;
    std::string faxLine;
    // One component while it is read.
    std::string component;
};

// Empties the reading for the card that begins at the place; its texts keep
// their capacity.
void beginCard(CardReading& reading, const SourcePlace& place) {
    ImportedCard& card = reading.card;
    card.place = place;
    for (std::string& value : card.values) {
        value.clear();
    }
    card.key.clear();
    card.links.clear();
    card.linksAreSlots = false;
    reading.hasName = false;
    reading.formattedName.clear();
    reading.hasAddress = false;
    reading.dropped.clear();
    reading.given.reset();
    reading.repeated.clear();
    reading.unknownCharsets.clear();
    reading.passedOver.clear();
}

// The value unescaped as the whole text.
void assignUnescaped(std::string& text, std::string_view value) {
    text.clear();
    appendUnescaped(text, value);
}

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

// The next component as the whole text: its values unescaped and joined by
// blanks; empty after the last.
void readComponent(ValueParts& components, std::string& text) {
    std::string_view component;
    nextPart(components, component);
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

// N: family; given; additional; prefixes (salutation, then title); suffixes.
void readName(CardReading& reading, std::string_view value) {
    auto& v = reading.card.values;
    ValueParts components{value, ';'};
    readComponent(components, v[NAME]);
    readComponent(components, v[FIRST_NAME]);
    readComponent(components, reading.component);
    appendWord(v[FIRST_NAME], reading.component);
    std::string_view prefixes;
    if (nextPart(components, prefixes)) {
        ValueParts parts{prefixes, ','};
        std::string_view part;
        nextPart(parts, part);
        assignUnescaped(v[SALUTATION], part);
        while (nextPart(parts, part)) {
            assignUnescaped(reading.component, part);
            appendWord(v[TITLE], reading.component);
        }
    }
    readComponent(components, reading.component);
    appendWord(v[TITLE], reading.component);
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

// A TEL or ADR line as the warning about lines passed over names it.
std::string lineLabel(const ContentLine& line, std::string_view shown) {
    std::string label = nameInCapitals(line.name) + std::string(line.parameters);
    if (!shown.empty()) {
        label += " " + quotedForMessage(shown);
    }
    return label;
}

// ADR: post office box; extended address; street; town; region; postcode;
// country. The card takes the most preferred address.
void readAddress(CardReading& reading, const ContentLine& line) {
    AddressParts& a = reading.nextAddress;
    ValueParts components{line.value, ';'};
    readComponent(components, a.postOfficeBox);
    readComponent(components, a.extended);
    readComponent(components, a.street);
    readComponent(components, a.town);
    readComponent(components, a.region);
    readComponent(components, a.postcode);
    readComponent(components, a.country);
    const Preference preference = preferenceOf(line);
    if (reading.hasAddress && preference >= reading.addressPreference) {
        reading.passedOver.push_back(lineLabel(line, a.street.empty() ? a.town : a.street));
        return;
    }
    if (reading.hasAddress) {
        const AddressParts& old = reading.address;
        reading.passedOver.push_back(reading.addressLine + " " +
                                     quotedForMessage(old.street.empty() ? old.town : old.street));
    }
    std::swap(reading.address, a);
    reading.addressLine = std::string(nameInCapitals(line.name)) + std::string(line.parameters);
    reading.addressPreference = preference;
    reading.hasAddress = true;
}

// The address's components into their fields; a warning for those that have
// no field or no space left in theirs.
void storeAddress(CardReading& reading, Diagnostics& diagnostics) {
    auto& v = reading.card.values;
    const AddressParts& a = reading.address;
    StreetChoice street =
        streetOf(a, static_cast<std::size_t>(cards::CARD_FIELDS[STREET].maxLength));
    v[STREET] = std::move(street.street);
    v[TOWN] = a.town;
    v[POSTCODE] = a.postcode;
    v[COUNTRY] = a.country;
    std::string leftOut;
    for (const std::string& part : street.leftOut) {
        leftOut += (leftOut.empty() ? "" : ", ") + part + " (no room beside the street)";
    }
    if (!a.region.empty()) {
        leftOut += (leftOut.empty() ? "" : ", ") + std::string("region ") +
                   quotedForMessage(a.region) + " (the card has no field for it)";
    }
    if (!leftOut.empty()) {
        warn(diagnostics, reading.card.place, "ADR: not kept: " + leftOut);
    }
}

// The key of an escaped UID value, into key: links compare UIDs apart from case.
void readKey(std::string& key, std::string_view value) {
    assignUnescaped(key, value);
    for (char& c : key) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// The voice number and the fax number each from the most preferred line.
void readTelephone(CardReading& reading, const ContentLine& line) {
    const bool fax = hasType(line, LineType::FAX);
    std::string& number = reading.component;
    assignUnescaped(number, line.value);
    if (number.size() > 4 && sameIgnoringCase(std::string_view(number).substr(0, 4), "tel:")) {
        number.erase(0, 4);
    }
    std::string& taken = reading.card.values[fax ? FAX : PHONE];
    std::string& takenLine = fax ? reading.faxLine : reading.phoneLine;
    Preference& takenPreference = fax ? reading.faxPreference : reading.phonePreference;
    const Preference preference = preferenceOf(line);
    if (!taken.empty() && preference >= takenPreference) {
        reading.passedOver.push_back(lineLabel(line, number));
        return;
    }
    if (!taken.empty()) {
        reading.passedOver.push_back(takenLine + " " + quotedForMessage(taken));
    }
    std::swap(taken, number);
    takenLine = nameInCapitals(line.name) + std::string(line.parameters);
    takenPreference = preference;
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
    static constexpr std::pair<LineType, LinkKind> TYPES[] = {
        {LineType::SPOUSE, LinkKind::PARTNER},
        {LineType::SIBLING, LinkKind::SIBLING},
        {LineType::CHILD, LinkKind::CHILD},
        {LineType::PARENT, LinkKind::PARENT}};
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
    std::string& date = reading.card.values[field];
    assignUnescaped(date, value);
    if (date.size() > PREFIX.size() &&
        sameIgnoringCase(std::string_view(date).substr(0, PREFIX.size()), PREFIX)) {
        date.erase(0, PREFIX.size());
    }
}

// The field's text from the first line that gives it; a later one is dropped.
void readFirstText(CardReading& reading, std::size_t field, const ContentLine& line) {
    if (reading.card.values[field].empty()) {
        assignUnescaped(reading.card.values[field], line.value);
    } else {
        reading.dropped.insert(nameInCapitals(line.name));
    }
}

// True when the property is one a card takes once (N, FN, BDAY) and the
// card gave it before: the first stays, the line is kept for the warning.
bool isRepeated(CardReading& reading, Property property, const ContentLine& line, int lineNumber) {
    if (property != Property::NAME && property != Property::FORMATTED_NAME &&
        property != Property::BIRTHDAY) {
        return false;
    }
    if (!reading.given.test(static_cast<std::size_t>(property))) {
        reading.given.set(static_cast<std::size_t>(property));
        return false;
    }
    reading.repeated += (reading.repeated.empty() ? "" : ", ") + nameInCapitals(line.name) +
                        " (line " + std::to_string(lineNumber) + ")";
    return true;
}

// Which field a property's value goes to, and how it is taken.
void readProperty(CardReading& reading, Property property, const ContentLine& line) {
    auto& v = reading.card.values;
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
        readDate(reading, BORN_ON, line.value);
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
        readAddress(reading, line);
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
        reading.dropped.insert(nameInCapitals(line.name));
    }
}

void finishCard(CardReading& reading, const CardSink& sink, Diagnostics& diagnostics) {
    if (!reading.hasName) {
        nameFromFormattedName(reading);
    }
    if (reading.hasAddress) {
        storeAddress(reading, diagnostics);
    }
    if (!reading.dropped.empty()) {
        std::string names;
        for (const std::string& name : reading.dropped) {
            names += (names.empty() ? "" : ", ") + name;
        }
        warn(diagnostics, reading.card.place, "not kept (the card has no field for it): " + names);
    }
    if (!reading.unknownCharsets.empty()) {
        std::string names;
        for (const std::string& name : reading.unknownCharsets) {
            names += (names.empty() ? "" : ", ") + quotedForMessage(name);
        }
        warn(diagnostics, reading.card.place,
             "character set not known (UTF-8, ISO-8859-1, WINDOWS-1252), read as the input's: " +
                 names);
    }
    if (!reading.repeated.empty()) {
        warn(diagnostics, reading.card.place,
             "given again, not kept (the first stays): " + reading.repeated);
    }
    if (!reading.passedOver.empty()) {
        std::string lines;
        for (const std::string& passed : reading.passedOver) {
            lines += (lines.empty() ? "" : ", ") + passed;
        }
        warn(diagnostics, reading.card.place,
             "not kept (the card takes the home or preferred one): " + lines);
    }
    sink(reading.card);
}

// The texts that decoding a value makes: the quoted-printable decoded, and
// the value read in a character set other than UTF-8.
struct DecodedValues {
    std::string quotedPrintable;
    std::string converted;
};

// The value of a line that a card takes, as UTF-8 text: quoted-printable
// decoded (into quotedPrintable), then read in the character set its
// CHARSET names (the input's when none or one not known, which goes to
// unknownCharsets; into converted unless UTF-8). line.value is made to view
// the result. False (an error) when it is no UTF-8 text. The messages name
// the line by the file and its number.
bool decodeValue(ContentLine& line, const std::string& fileName, int lineNumber, Charset charset,
                 std::set<std::string>& unknownCharsets, DecodedValues& decoded,
                 Diagnostics& diagnostics) {
    // A line without parameters (most are) names no encoding and no character set.
    if (!line.parameters.empty() && isQuotedPrintable(line)) {
        if (!decodeQuotedPrintable(line.value, decoded.quotedPrintable)) {
            warn(diagnostics, {fileName, lineNumber},
                 "broken quoted-printable escape kept as written in " +
                     quotedForMessage(line.value));
        }
        line.value = decoded.quotedPrintable;
    }
    if (const std::string_view named = line.charset; !named.empty()) {
        if (const std::optional<Charset> known = charsetNamed(named)) {
            charset = *known;
        } else {
            unknownCharsets.insert(std::string(named));
        }
    }
    if (charset != Charset::UTF8) {
        decoded.converted = utf8Of(line.value, charset);
        line.value = decoded.converted;
    }
    if (!isUtf8(line.value)) {
        fail(diagnostics, {fileName, lineNumber}, CHARSET_HINT);
        return false;
    }
    return true;
}

// One reading of a vCard file: where it is and the card it is in.
struct FileReading {
    const std::string& fileName;
    const CardSink& sink;
    Diagnostics& diagnostics;
    Charset charset = Charset::UTF8;
    bool inside = false;
    CardReading reading;
    ContentLine line;
    // The decoded value of the line being read, where decoding made one.
    DecodedValues decoded;
};

// Where a line of the file is, made only for the messages and cards that
// name it.
SourcePlace placeOf(const FileReading& file, int lineNumber) {
    return {file.fileName, lineNumber};
}

// Reads one content line (text) that starts on the line number; false after an error.
bool readContentLine(FileReading& file, std::string_view text, int lineNumber) {
    ContentLine& line = file.line;
    CardReading& reading = file.reading;
    if (!parseContentLine(text, line)) {
        fail(file.diagnostics, placeOf(file, lineNumber),
             file.inside ? "not a vCard line: " + quotedForMessage(text)
                         : std::string("outside a vCard (BEGIN:VCARD expected)"));
        return false;
    }
    const Property property = propertyOf(line.name);
    const bool begin = property == Property::BEGIN && sameIgnoringCase(line.value, "VCARD");
    constexpr std::string_view VCARD = "VCARD";
    // Files joined without a line end at the last one: "END:VCARDBEGIN:VCARD".
    const bool gluedEnd = property == Property::END && line.value.size() > VCARD.size() &&
                          sameIgnoringCase(line.value.substr(0, VCARD.size()), VCARD);
    const bool end = gluedEnd || (property == Property::END && sameIgnoringCase(line.value, VCARD));
    if (begin && file.inside) {
        fail(file.diagnostics, reading.card.place,
             "vCard without END:VCARD (the next begins on line " + std::to_string(lineNumber) +
                 ")");
        return false;
    }
    if (!file.inside && !begin) {
        fail(file.diagnostics, placeOf(file, lineNumber), "outside a vCard (BEGIN:VCARD expected)");
        return false;
    }
    if (begin) {
        beginCard(reading, placeOf(file, lineNumber));
        file.inside = true;
        return true;
    }
    if (end) {
        finishCard(reading, file.sink, file.diagnostics);
        file.inside = false;
        if (!gluedEnd) {
            return true;
        }
        warn(file.diagnostics, placeOf(file, lineNumber),
             "END:VCARD runs on into the next line (files joined without a line end); read as "
             "two lines");
        const std::string_view rest = line.value.substr(VCARD.size());
        return readContentLine(file, rest, lineNumber);
    }
    // A property no field takes is left out undecoded: it cannot fail the file.
    if (property == Property::SILENT || property == Property::OTHER) {
        readProperty(reading, property, line);
        return true;
    }
    if (isRepeated(reading, property, line, lineNumber)) {
        return true;
    }
    if (!decodeValue(line, file.fileName, lineNumber, file.charset, reading.unknownCharsets,
                     file.decoded, file.diagnostics)) {
        return false;
    }
    readProperty(reading, property, line);
    return true;
}

} // namespace

bool readVcards(std::string_view text, const std::string& fileName, const CardSink& sink,
                Diagnostics& diagnostics, Charset charset) {
    LineReader reader{text};
    LogicalLine logical;
    FileReading file{fileName, sink, diagnostics, charset, false, {}, {}, {}};
    while (readLogicalLine(reader, logical)) {
        if (!readContentLine(file, logical.text, logical.line)) {
            return false;
        }
    }
    if (file.inside) {
        fail(diagnostics, file.reading.card.place, "vCard without END:VCARD (the file ends first)");
    }
    return !file.inside;
}

bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics, Charset charset) {
    return readVcards(
        text, fileName, [&cards](const ImportedCard& card) { cards.push_back(card); }, diagnostics,
        charset);
}

} // namespace converter
