#include "converter/vcard_reader.h"

#include <algorithm>
#include <set>

#include "converter/card_columns.h"
#include "converter/vcard_lines.h"

namespace converter {
namespace {

// Properties that carry nothing a card keeps, left out without a word.
constexpr std::string_view SILENT_PROPERTIES[] = {"VERSION",      "PRODID", "REV", "KIND",
                                                  "CLIENTPIDMAP", "SOURCE", "FN"};

struct CardReading {
    ImportedCard card;
    bool hasName = false;
    std::string formattedName;
    bool hasAddress = false;
    std::set<std::string> dropped;
};

std::string componentText(const std::vector<std::string_view>& components, std::size_t index) {
    if (index >= components.size()) {
        return {};
    }
    std::string text;
    for (const std::string_view value : splitUnescaped(components[index], ',')) {
        const std::string part = unescaped(value);
        if (!part.empty()) {
            text += text.empty() ? part : " " + part;
        }
    }
    return text;
}

// N: family; given; additional; prefixes (salutation, then title); suffixes.
void readName(CardReading& reading, std::string_view value) {
    auto& v = reading.card.values;
    const std::vector<std::string_view> components = splitUnescaped(value, ';');
    v[NAME] = componentText(components, 0);
    v[FIRST_NAME] = componentText(components, 1);
    const std::string additional = componentText(components, 2);
    if (!additional.empty()) {
        v[FIRST_NAME] += v[FIRST_NAME].empty() ? additional : " " + additional;
    }
    if (components.size() > 3) {
        const std::vector<std::string_view> prefixes = splitUnescaped(components[3], ',');
        v[SALUTATION] = unescaped(prefixes.front());
        for (std::size_t i = 1; i < prefixes.size(); ++i) {
            const std::string part = unescaped(prefixes[i]);
            v[TITLE] += v[TITLE].empty() || part.empty() ? part : " " + part;
        }
    }
    const std::string suffixes = componentText(components, 4);
    if (!suffixes.empty()) {
        v[TITLE] += v[TITLE].empty() ? suffixes : " " + suffixes;
    }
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

void readAddress(CardReading& reading, std::string_view value) {
    auto& v = reading.card.values;
    const std::vector<std::string_view> components = splitUnescaped(value, ';');
    v[STREET] = componentText(components, 2);
    v[TOWN] = componentText(components, 3);
    v[POSTCODE] = componentText(components, 5);
    v[COUNTRY] = componentText(components, 6);
    reading.hasAddress = true;
}

void readTelephone(CardReading& reading, const ContentLine& line) {
    const std::size_t field = hasType(line, "fax") ? FAX : PHONE;
    std::string number = unescaped(line.value);
    if (number.size() > 4 && sameIgnoringCase(number.substr(0, 4), "tel:")) {
        number.erase(0, 4);
    }
    if (reading.card.values[field].empty()) {
        reading.card.values[field] = number;
    } else {
        reading.dropped.insert(field == FAX ? "TEL (further fax)" : "TEL (further number)");
    }
}

// GENDER (4.0) and X-GENDER: M, F, or male/female as some apps write it.
void readSex(CardReading& reading, std::string_view value) {
    const std::string_view sex = splitUnescaped(value, ';').front();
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
            reading.card.links.push_back({kind, linkKeyOf(unescaped(line.value))});
            return;
        }
    }
    reading.dropped.insert("RELATED");
}

// A date written with its parameter inside the value ("VALUE=DATE:19600512").
std::string withoutValueDate(std::string date) {
    constexpr std::string_view PREFIX = "VALUE=DATE:";
    if (date.size() > PREFIX.size() && sameIgnoringCase(date.substr(0, PREFIX.size()), PREFIX)) {
        date.erase(0, PREFIX.size());
    }
    return date;
}

bool isSilent(std::string_view name) {
    return std::find(std::begin(SILENT_PROPERTIES), std::end(SILENT_PROPERTIES), name) !=
           std::end(SILENT_PROPERTIES);
}

void readFirstText(CardReading& reading, std::size_t field, const ContentLine& line) {
    if (reading.card.values[field].empty()) {
        reading.card.values[field] = unescaped(line.value);
    } else {
        reading.dropped.insert(line.name);
    }
}

void readProperty(CardReading& reading, const ContentLine& line) {
    auto& v = reading.card.values;
    const std::string_view name = line.name;
    if (name == "N") {
        readName(reading, line.value);
    } else if (name == "FN") {
        reading.formattedName = unescaped(line.value);
    } else if (name == "UID") {
        reading.card.key = linkKeyOf(unescaped(line.value));
    } else if (name == "BDAY") {
        v[BORN_ON] = withoutValueDate(unescaped(line.value));
    } else if (name == "DEATHDATE" || name == "X-DEATHDATE") {
        v[DIED_ON] = unescaped(line.value);
    } else if (name == "BIRTHPLACE" || name == "X-BIRTHPLACE") {
        v[BORN_IN] = unescaped(line.value);
    } else if (name == "DEATHPLACE" || name == "X-DEATHPLACE") {
        v[DIED_IN] = unescaped(line.value);
    } else if (name == "X-MAIDENNAME") {
        v[BIRTH_NAME] = unescaped(line.value);
    } else if (name == "GENDER" || name == "X-GENDER") {
        readSex(reading, line.value);
    } else if (name == "ADR" && !reading.hasAddress) {
        readAddress(reading, line.value);
    } else if (name == "TEL") {
        readTelephone(reading, line);
    } else if (name == "TITLE") {
        readFirstText(reading, PROFESSION, line);
    } else if (name == "NOTE") {
        readFirstText(reading, REMARK, line);
    } else if (name == "RELATED") {
        readRelated(reading, line);
    } else if (!isSilent(name)) {
        reading.dropped.insert(std::string(name));
    }
}

void finishCard(CardReading& reading, std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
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

std::string linkKeyOf(std::string_view uid) {
    std::string key(uid);
    for (char& c : key) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    const UnfoldedLines unfolded = unfoldLines(text);
    // Room for every card at once: no card begins without a BEGIN.
    std::size_t begins = 0;
    for (std::size_t at = text.find("BEGIN:"); at != std::string_view::npos;
         at = text.find("BEGIN:", at + 6)) {
        ++begins;
    }
    cards.reserve(cards.size() + begins);
    bool inside = false;
    CardReading reading;
    ContentLine line;
    for (const UnfoldedLine& logical : unfolded.lines) {
        const SourcePlace place{fileName, logical.line};
        if (!parseContentLine(logical.text, line)) {
            fail(diagnostics, place,
                 inside ? "not a vCard line: " + quotedForMessage(logical.text)
                        : std::string("outside a vCard (BEGIN:VCARD expected)"));
            return false;
        }
        const bool begin = line.name == "BEGIN" && sameIgnoringCase(line.value, "VCARD");
        const bool end = line.name == "END" && sameIgnoringCase(line.value, "VCARD");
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
            readProperty(reading, line);
        }
    }
    if (inside) {
        fail(diagnostics, reading.card.place, "vCard without END:VCARD (the file ends first)");
        return false;
    }
    return true;
}

} // namespace converter
