#include "converter/vcard_writer.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "converter/card_columns.h"
#include "converter/vcard_lines.h"

using cards::RelationKind;
using cards::relationSlotOf;

namespace converter {
namespace {

// Every code page 437 byte as UTF-8, escaped as a text value: backslash,
// comma, semicolon and line break.
const ByteForms& escapedForms() {
    static const ByteForms forms = byteFormsOf(appendEscaped);
    return forms;
}

// The same with the semicolon plain, for a vCard 4.0 value of one text (NOTE,
// TITLE, FN...): RFC 6350 asks for \; only in the components of a structured
// value (N, ADR), and readers such as ical.js keep the backslash elsewhere.
// vCard 3.0 escapes it everywhere: RFC 2426 allows no plain semicolon in a
// text value, and readers such as Evolution's cut a 3.0 note at one.
const ByteForms& plainSemicolonForms() {
    static const ByteForms forms = byteFormsOf([](std::string& out, std::string_view utf8) {
        if (utf8 == ";") {
            out += ';';
        } else {
            appendEscaped(out, utf8);
        }
    });
    return forms;
}

struct VcardOutput {
    std::string& out;
    VcardVersion version;
    // The texts of the card being written, in code page 437 (views into it).
    std::array<std::string_view, cards::CARD_FIELD_COUNT> texts{};
    // The forms of a component of a structured value, and of a value of one text.
    const ByteForms& component = escapedForms();
    const ByteForms& singleValue =
        version == VcardVersion::V4 ? plainSemicolonForms() : escapedForms();

    bool v4() const { return version == VcardVersion::V4; }
};

// Appends a card's code page 437 text as an escaped UTF-8 value of one text.
void appendText(VcardOutput& vcard, std::string_view cp437) {
    appendInForms(vcard.out, cp437, vcard.singleValue);
}

// The same as one component (or one value of a list in it) of a structured
// value.
void appendComponent(VcardOutput& vcard, std::string_view cp437) {
    appendInForms(vcard.out, cp437, vcard.component);
}

// Starts a content line in the output; endContentLine ends it.
std::size_t startLine(VcardOutput& vcard, std::string_view nameAndParameters) {
    const std::size_t start = vcard.out.size();
    vcard.out.append(nameAndParameters);
    vcard.out += ':';
    return start;
}

// One property whose value is already in its written form.
void property(VcardOutput& vcard, std::string_view nameAndParameters, std::string_view value) {
    const std::size_t start = startLine(vcard, nameAndParameters);
    vcard.out.append(value);
    endContentLine(vcard.out, start);
}

// A text property, left out when the text is empty.
void textProperty(VcardOutput& vcard, std::string_view name, std::string_view text) {
    if (text.empty()) {
        return;
    }
    const std::size_t start = startLine(vcard, name);
    appendText(vcard, text);
    endContentLine(vcard.out, start);
}

// A structured property: components separated by ';', each a list of values
// separated by ','.
void structuredProperty(VcardOutput& vcard, std::string_view name,
                        std::initializer_list<std::initializer_list<std::string_view>> components) {
    const std::size_t start = startLine(vcard, name);
    bool firstComponent = true;
    for (const auto& values : components) {
        if (!firstComponent) {
            vcard.out += ';';
        }
        firstComponent = false;
        bool firstValue = true;
        for (const std::string_view value : values) {
            if (!firstValue) {
                vcard.out += ',';
            }
            firstValue = false;
            appendComponent(vcard, value);
        }
    }
    endContentLine(vcard.out, start);
}

// FN: the first name and the name, or the card's number when it has neither.
void formattedNameProperty(VcardOutput& vcard, const ExportedCard& card) {
    const std::string_view first = vcard.texts[FIRST_NAME];
    const std::string_view name = vcard.texts[NAME];
    const std::size_t start = startLine(vcard, "FN");
    if (first.empty() && name.empty()) {
        vcard.out += "KARTE " + std::to_string(card.id);
    } else {
        appendText(vcard, first);
        if (!first.empty() && !name.empty()) {
            vcard.out += ' ';
        }
        appendText(vcard, name);
    }
    endContentLine(vcard.out, start);
}

// N: family name; given name; additional names; honorific prefixes (the
// salutation and the academic title, in this order); suffixes.
void nameProperties(VcardOutput& vcard, const ExportedCard& card) {
    formattedNameProperty(vcard, card);
    const std::string_view salutation = vcard.texts[SALUTATION];
    const std::string_view title = vcard.texts[TITLE];
    if (title.empty()) {
        structuredProperty(
            vcard, "N", {{vcard.texts[NAME]}, {vcard.texts[FIRST_NAME]}, {""}, {salutation}, {""}});
    } else {
        structuredProperty(
            vcard, "N",
            {{vcard.texts[NAME]}, {vcard.texts[FIRST_NAME]}, {""}, {salutation, title}, {""}});
    }
}

void sexProperty(VcardOutput& vcard) {
    const std::string_view sex = vcard.texts[SEX];
    if (sex.empty()) {
        return;
    }
    const std::string_view gender = sex == "M" ? "M" : sex == "W" ? "F" : "U";
    property(vcard, vcard.v4() ? "GENDER" : "X-GENDER", gender);
}

void dateProperty(VcardOutput& vcard, std::string_view name,
                  const std::optional<CalendarDate>& date) {
    if (date) {
        property(vcard, name, vcard.v4() ? isoBasicDate(*date) : isoExtendedDate(*date));
    }
}

// Birth and death: BDAY; in 4.0 BIRTHPLACE, DEATHDATE and DEATHPLACE, in 3.0
// the same as X- properties.
void lifeProperties(VcardOutput& vcard, const ExportedCard& card) {
    dateProperty(vcard, "BDAY", card.bornOn);
    textProperty(vcard, vcard.v4() ? "BIRTHPLACE" : "X-BIRTHPLACE", vcard.texts[BORN_IN]);
    dateProperty(vcard, vcard.v4() ? "DEATHDATE" : "X-DEATHDATE", card.diedOn);
    textProperty(vcard, vcard.v4() ? "DEATHPLACE" : "X-DEATHPLACE", vcard.texts[DIED_IN]);
}

// ADR: post office box; extended address; street; town; region; postcode; country.
void addressProperties(VcardOutput& vcard) {
    const auto& v = vcard.texts;
    if (!v[STREET].empty() || !v[TOWN].empty() || !v[POSTCODE].empty() || !v[COUNTRY].empty()) {
        structuredProperty(vcard, vcard.v4() ? "ADR;TYPE=home" : "ADR;TYPE=HOME",
                           {{""}, {""}, {v[STREET]}, {v[TOWN]}, {""}, {v[POSTCODE]}, {v[COUNTRY]}});
    }
    textProperty(vcard, vcard.v4() ? "TEL;TYPE=home,voice" : "TEL;TYPE=HOME,VOICE", v[PHONE]);
    textProperty(vcard, vcard.v4() ? "TEL;TYPE=home,fax" : "TEL;TYPE=HOME,FAX", v[FAX]);
}

void relatedProperty(VcardOutput& vcard, std::string_view type, const ExportedCard& relative) {
    const std::size_t start = vcard.out.size();
    vcard.out += "RELATED;TYPE=";
    vcard.out += type;
    vcard.out += ':';
    vcard.out += uidText(relative);
    endContentLine(vcard.out, start);
}

void relationProperties(VcardOutput& vcard, const std::vector<ExportedCard>& cards,
                        const ExportedCard& card) {
    if (card.slots[relationSlotOf(RelationKind::partner)] >= 0) {
        relatedProperty(vcard, "spouse", cards[card.slots[relationSlotOf(RelationKind::partner)]]);
    }
    for (const int sibling : card.siblings) {
        relatedProperty(vcard, "sibling", cards[sibling]);
    }
    for (const int child : card.children) {
        relatedProperty(vcard, "child", cards[child]);
    }
    for (const int parent : {card.slots[relationSlotOf(RelationKind::father)],
                             card.slots[relationSlotOf(RelationKind::mother)]}) {
        if (parent >= 0) {
            relatedProperty(vcard, "parent", cards[parent]);
        }
    }
}

void writeCard(VcardOutput& vcard, const std::vector<ExportedCard>& cards,
               const ExportedCard& card) {
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        vcard.texts[field] = cards::CARD_FIELDS[field].read(*card.card);
    }
    property(vcard, "BEGIN", "VCARD");
    property(vcard, "VERSION", vcard.v4() ? "4.0" : "3.0");
    property(vcard, "UID", uidText(card));
    nameProperties(vcard, card);
    sexProperty(vcard);
    textProperty(vcard, "X-MAIDENNAME", vcard.texts[BIRTH_NAME]);
    lifeProperties(vcard, card);
    addressProperties(vcard);
    textProperty(vcard, "TITLE", vcard.texts[PROFESSION]);
    textProperty(vcard, "NOTE", vcard.texts[REMARK]);
    if (vcard.v4()) {
        relationProperties(vcard, cards, card);
    }
    property(vcard, "END", "VCARD");
}

} // namespace

void appendVcards(std::string& out, const std::vector<ExportedCard>& cards, std::size_t first,
                  std::size_t end, VcardVersion version) {
    out.reserve(out.size() + (end - first) * 512);
    VcardOutput vcard{out, version};
    for (std::size_t i = first; i < end; ++i) {
        writeCard(vcard, cards, cards[i]);
    }
}

std::string vcardsOf(const std::vector<ExportedCard>& cards, VcardVersion version) {
    std::string out;
    appendVcards(out, cards, 0, cards.size(), version);
    return out;
}

} // namespace converter
