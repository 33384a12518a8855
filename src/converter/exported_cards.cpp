#include "converter/exported_cards.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "converter/card_columns.h"
#include "machine/code_page_437.h"

namespace converter {
namespace {

// 64-bit FNV-1a of text, from a given start value.
std::uint64_t hashOf(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// A UUID of version 8 (made by its own rule) from the 128 bits of two hashes.
std::string uuidOf(std::string_view key) {
    const std::uint64_t high = hashOf(key, 0xCBF29CE484222325ULL);
    const std::uint64_t low = hashOf(key, 0x84222325CBF29CE4ULL ^ high);
    const std::uint64_t versioned = (high & ~0xF000ULL) | 0x8000ULL;
    const std::uint64_t variant = (low & ~(3ULL << 62)) | (2ULL << 62);
    char text[48];
    std::snprintf(text, sizeof text, "urn:uuid:%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(versioned >> 32),
                  static_cast<unsigned>((versioned >> 16) & 0xFFFF),
                  static_cast<unsigned>(versioned & 0xFFFF), static_cast<unsigned>(variant >> 48),
                  static_cast<unsigned long long>(variant & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string identityOf(const PersonCard& card) {
    const std::string_view family =
        card.birthName.text().empty() ? card.name.text() : card.birthName.text();
    std::string key(card.firstName.text());
    for (const std::string_view part : {family, card.bornOn.text(), card.bornIn.text()}) {
        key += '\x1F';
        key += part;
    }
    return key;
}

// Positions by id (as an unsigned 16-bit index): the first card with each
// id, as findCard finds it; -1 for an id no card has.
std::vector<int> positionsById(const std::vector<const PersonCard*>& cards) {
    std::vector<int> positions(65536, -1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        int& position = positions[static_cast<std::uint16_t>(cards[i]->id)];
        position = position < 0 ? static_cast<int>(i) : position;
    }
    return positions;
}

template <int CAPACITY>
void checkLength(const CardText<CAPACITY>& text, std::string_view label, const std::string& card,
                 const SourcePlace& place, Diagnostics& diagnostics) {
    if (text.length > CAPACITY) {
        warn(diagnostics, place,
             card + ": length byte " + std::to_string(text.length) + " of " + std::string(label) +
                 " is above the field's " + std::to_string(CAPACITY) +
                 " characters; read as the full field");
    }
}

void checkLengths(const PersonCard& card, const std::string& label, const SourcePlace& place,
                  Diagnostics& d) {
    checkLength(card.salutation, FIELD_LABELS[SALUTATION], label, place, d);
    checkLength(card.firstName, FIELD_LABELS[FIRST_NAME], label, place, d);
    checkLength(card.name, FIELD_LABELS[NAME], label, place, d);
    checkLength(card.sex, FIELD_LABELS[SEX], label, place, d);
    checkLength(card.birthName, FIELD_LABELS[BIRTH_NAME], label, place, d);
    checkLength(card.bornOn, FIELD_LABELS[BORN_ON], label, place, d);
    checkLength(card.bornIn, FIELD_LABELS[BORN_IN], label, place, d);
    checkLength(card.diedOn, FIELD_LABELS[DIED_ON], label, place, d);
    checkLength(card.diedIn, FIELD_LABELS[DIED_IN], label, place, d);
    checkLength(card.country, FIELD_LABELS[COUNTRY], label, place, d);
    checkLength(card.postcode, FIELD_LABELS[POSTCODE], label, place, d);
    checkLength(card.town, FIELD_LABELS[TOWN], label, place, d);
    checkLength(card.street, FIELD_LABELS[STREET], label, place, d);
    checkLength(card.phone, FIELD_LABELS[PHONE], label, place, d);
    checkLength(card.fax, FIELD_LABELS[FAX], label, place, d);
    checkLength(card.profession, FIELD_LABELS[PROFESSION], label, place, d);
    checkLength(card.title, FIELD_LABELS[TITLE], label, place, d);
    checkLength(card.remark, FIELD_LABELS[REMARK], label, place, d);
}

std::optional<CalendarDate> checkedDate(std::string_view stored, const std::string& value,
                                        std::size_t field, const std::string& label,
                                        const SourcePlace& place, Diagnostics& diagnostics) {
    if (stored.empty()) {
        return std::nullopt;
    }
    std::optional<CalendarDate> date = calendarDateOf(stored);
    if (!date) {
        warn(diagnostics, place,
             label + ": " + std::string(FIELD_LABELS[field]) + " " + quotedForMessage(value) +
                 " is no date DD.MM.YYYY; vCard and GEDCOM leave it out");
    }
    return date;
}

// The slots resolved; a slot that names no card is warned about and empty.
void resolveSlots(const PersonCard& card, const std::vector<int>& positions, ExportedCard& exported,
                  const std::string& label, const SourcePlace& place, Diagnostics& diagnostics) {
    for (int kind = PARTNER; kind <= MOTHER; ++kind) {
        const std::int16_t target = card.relation(static_cast<RelationKind>(kind));
        if (target == card.id) {
            continue;
        }
        const int found = positions[static_cast<std::uint16_t>(target)];
        if (found < 0) {
            warn(diagnostics, place,
                 label + ": " + std::string(RELATION_LABELS[kind - 1]) + " names card " +
                     std::to_string(target) + ", which does not exist; left empty");
            continue;
        }
        exported.slots[kind - 1] = found;
    }
}

// The ring from start's next along the sibling slots, without start, ending
// where it comes back or meets a card already seen.
std::vector<int> ringAfter(const std::vector<ExportedCard>& cards, int start, bool withStart) {
    std::vector<int> ring;
    if (withStart) {
        ring.push_back(start);
    }
    std::vector<int> seen{start};
    for (int card = cards[start].slots[SIBLING - 1]; card >= 0 && card != start;
         card = cards[card].slots[SIBLING - 1]) {
        if (std::find(seen.begin(), seen.end(), card) != seen.end() ||
            ring.size() >= LISTED_RELATIVES_LIMIT) {
            break;
        }
        seen.push_back(card);
        ring.push_back(card);
    }
    return ring;
}

} // namespace

std::string cardLabel(int id, const std::string& name, const std::string& firstName) {
    std::string label = "card " + std::to_string(id);
    if (!name.empty() || !firstName.empty()) {
        label += " (" + name + (name.empty() || firstName.empty() ? "" : ", ") + firstName + ")";
    }
    return label;
}

std::vector<ExportedCard> exportedCardsOf(const CardList& cards, const SourcePlace& place,
                                          Diagnostics& diagnostics) {
    std::vector<const PersonCard*> records;
    for (const CardNode* node = cards.first; node != nullptr; node = node->next) {
        records.push_back(&node->card);
    }
    const std::vector<int> positions = positionsById(records);
    std::unordered_map<std::string, int> identities;
    std::vector<ExportedCard> exported(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PersonCard& card = *records[i];
        ExportedCard& out = exported[i];
        out.id = card.id;
        for (std::size_t field = 0; field < CARD_FIELD_COUNT; ++field) {
            out.values[field] = machine::cp437ToUtf8(CARD_FIELDS[field].read(card));
        }
        const std::string label = cardLabel(out.id, out.values[NAME], out.values[FIRST_NAME]);
        if (card.id != static_cast<int>(i) + 1) {
            warn(diagnostics, place,
                 label + ": stands at place " + std::to_string(i + 1) + " of the file");
        }
        checkLengths(card, label, place, diagnostics);
        out.bornOn = checkedDate(card.bornOn.text(), out.values[BORN_ON], BORN_ON, label, place,
                                 diagnostics);
        out.diedOn = checkedDate(card.diedOn.text(), out.values[DIED_ON], DIED_ON, label, place,
                                 diagnostics);
        std::string identity = identityOf(card);
        const int earlier = identities[identity]++;
        out.uid = uuidOf(earlier == 0 ? identity : identity + '\x1F' + std::to_string(earlier));
        resolveSlots(card, positions, out, label, place, diagnostics);
    }
    for (std::size_t i = 0; i < exported.size(); ++i) {
        exported[i].siblings = ringAfter(exported, static_cast<int>(i), false);
        const int child = exported[i].slots[CHILD - 1];
        if (child >= 0) {
            exported[i].children = ringAfter(exported, child, true);
        }
    }
    return exported;
}

} // namespace converter
