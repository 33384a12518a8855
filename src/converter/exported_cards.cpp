#include "converter/exported_cards.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "converter/card_columns.h"
#include "machine/code_page_437.h"

using cards::PersonCard;
using cards::RelationKind;
using cards::relationSlotOf;

namespace converter {
namespace {

// The UTF-8 of every code page 437 byte, as machine::cp437ToUtf8 gives it.
const ByteForms& utf8Forms() {
    static const ByteForms forms = byteFormsOf(nullptr);
    return forms;
}

// 64-bit FNV-1a of text, from a given start value.
std::uint64_t hashOf(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// Writes the last digits hexadecimal digits of bits; returns the end.
char* writeHex(char* out, std::uint64_t bits, int digits) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        *out++ = HEX[(bits >> shift) & 0xF];
    }
    return out;
}

// A UUID of version 8 (made by its own rule) from the 128 bits of two hashes.
void writeUid(std::uint64_t high, std::uint64_t low, std::array<char, UID_LENGTH>& uid) {
    const std::uint64_t versioned = (high & ~0xF000ULL) | 0x8000ULL;
    const std::uint64_t variant = (low & ~(3ULL << 62)) | (2ULL << 62);
    constexpr std::string_view PREFIX = "urn:uuid:";
    static_assert(PREFIX.size() + 36 == UID_LENGTH);
    char* out = std::copy(PREFIX.begin(), PREFIX.end(), uid.data());
    out = writeHex(out, versioned >> 32, 8);
    *out++ = '-';
    out = writeHex(out, versioned >> 16, 4);
    *out++ = '-';
    out = writeHex(out, versioned, 4);
    *out++ = '-';
    out = writeHex(out, variant >> 48, 4);
    *out++ = '-';
    writeHex(out, variant, 12);
}

// The two hashes of what identifies a person: first name, birth name (or
// name), birth date and place, each part ended by a separator.
std::pair<std::uint64_t, std::uint64_t> identityOf(const PersonCard& card) {
    const std::string_view family =
        card.birthName.text().empty() ? card.name.text() : card.birthName.text();
    std::uint64_t high = 0xCBF29CE484222325ULL;
    for (const std::string_view part :
         {card.firstName.text(), family, card.bornOn.text(), card.bornIn.text()}) {
        high = hashOf("\x1F", hashOf(part, high));
    }
    return {high, hashOf("\x1F", high ^ 0x84222325CBF29CE4ULL)};
}

// Positions in the list by id (as an unsigned 16-bit index): the first card
// with each id, as findCard finds it; -1 for an id no card has.
using CardPositions = std::vector<int>;

CardPositions positionsById(const std::vector<const PersonCard*>& cards) {
    CardPositions positions(65536, -1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        int& position = positions[static_cast<std::uint16_t>(cards[i]->id)];
        position = position < 0 ? static_cast<int>(i) : position;
    }
    return positions;
}

int positionOf(const CardPositions& positions, std::int16_t id) {
    return positions[static_cast<std::uint16_t>(id)];
}

// "card 3 (MÜLLER, HANS)", made only when a warning needs it.
std::string labelOf(const PersonCard& card) {
    return cardLabel(card.id, machine::cp437ToUtf8(card.name.text()),
                     machine::cp437ToUtf8(card.firstName.text()));
}

// Each field whose length byte is above its capacity, in the order of the
// card's fields.
void checkLengths(const PersonCard& card, const SourcePlace& place, Diagnostics& diagnostics) {
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        const int stored = cards::CARD_FIELDS[field].storedLength(card);
        const int capacity = cards::CARD_FIELDS[field].maxLength;
        if (stored > capacity) {
            warn(diagnostics, place,
                 labelOf(card) + ": length byte " + std::to_string(stored) + " of " +
                     std::string(FIELD_LABELS[field]) + " is above the field's " +
                     std::to_string(capacity) + " characters; read as the full field");
        }
    }
}

std::optional<CalendarDate> checkedDate(const PersonCard& card, std::string_view stored,
                                        std::size_t field, const SourcePlace& place,
                                        Diagnostics& diagnostics) {
    if (stored.empty()) {
        return std::nullopt;
    }
    std::optional<CalendarDate> date = calendarDateOf(stored);
    if (!date) {
        warn(diagnostics, place,
             labelOf(card) + ": " + std::string(FIELD_LABELS[field]) + " " +
                 quotedForMessage(machine::cp437ToUtf8(stored)) +
                 " is no date DD.MM.YYYY; vCard and GEDCOM leave it out");
    }
    return date;
}

// The slots resolved; a slot that names no card is warned about and empty.
void resolveSlots(const PersonCard& card, const CardPositions& positions, ExportedCard& exported,
                  const SourcePlace& place, Diagnostics& diagnostics) {
    for (const RelationKind kind : cards::SLOT_KINDS) {
        const std::int16_t target = card.relation(kind);
        if (target == card.id) {
            continue;
        }
        const int found = positionOf(positions, target);
        if (found < 0) {
            warn(diagnostics, place,
                 labelOf(card) + ": " + std::string(RELATION_LABELS[relationSlotOf(kind)]) +
                     " names card " + std::to_string(target) +
                     ", which does not exist; left empty");
            continue;
        }
        exported.slots[relationSlotOf(kind)] = found;
    }
}

// The ring from start's next along the sibling slots, without start, ending
// where it comes back or meets a card already seen.
std::vector<int> ringAfter(const std::vector<ExportedCard>& cards, int start, bool withStart) {
    std::vector<int> ring;
    if (withStart) {
        ring.push_back(start);
    }
    for (int card = cards[start].slots[relationSlotOf(RelationKind::sibling)];
         card >= 0 && card != start;
         card = cards[card].slots[relationSlotOf(RelationKind::sibling)]) {
        if (ring.size() >= LISTED_RELATIVES_LIMIT ||
            std::find(ring.begin(), ring.end(), card) != ring.end()) {
            break;
        }
        ring.push_back(card);
    }
    return ring;
}

// Fills the exported card at position i from its record as far as the card
// alone tells (the UID and the family aside), warning about its oddities.
void checkCard(const std::vector<const PersonCard*>& records, const CardPositions& positions,
               std::size_t i, ExportedCard& out, const SourcePlace& place,
               Diagnostics& diagnostics) {
    const PersonCard& card = *records[i];
    out.card = &card;
    out.id = card.id;
    if (card.id != static_cast<int>(i) + 1) {
        warn(diagnostics, place,
             labelOf(card) + ": stands at place " + std::to_string(i + 1) + " of the file");
    }
    checkLengths(card, place, diagnostics);
    out.bornOn = checkedDate(card, card.bornOn.text(), BORN_ON, place, diagnostics);
    out.diedOn = checkedDate(card, card.diedOn.text(), DIED_ON, place, diagnostics);
    resolveSlots(card, positions, out, place, diagnostics);
}

// Each card's UID from what identifies its person; cards alike in that are
// told apart by how many came before them.
void writeUids(const std::vector<const PersonCard*>& records, std::vector<ExportedCard>& exported) {
    std::unordered_map<std::uint64_t, int> earlier;
    earlier.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto [high, low] = identityOf(*records[i]);
        const int before = earlier[high]++;
        writeUid(before == 0 ? high : hashOf(std::to_string(before), high), low, exported[i].uid);
    }
}

// The brothers and sisters and the children of the card at position i, once
// every card's slots are resolved.
void addFamily(std::vector<ExportedCard>& cards, std::size_t i) {
    if (cards[i].slots[relationSlotOf(RelationKind::sibling)] >= 0) {
        cards[i].siblings = ringAfter(cards, static_cast<int>(i), false);
    }
    const int child = cards[i].slots[relationSlotOf(RelationKind::child)];
    if (child >= 0) {
        cards[i].children = ringAfter(cards, child, true);
    }
}

} // namespace

std::string cardLabel(int id, const std::string& name, const std::string& firstName) {
    std::string label = "card " + std::to_string(id);
    if (!name.empty() || !firstName.empty()) {
        label += " (" + name + (name.empty() || firstName.empty() ? "" : ", ") + firstName + ")";
    }
    return label;
}

void appendUtf8Of(std::string& out, std::string_view cp437) {
    appendInForms(out, cp437, utf8Forms());
}

ByteForms byteFormsOf(void (*change)(std::string& out, std::string_view utf8)) {
    ByteForms forms;
    for (int code = 0; code < 256; ++code) {
        const std::string utf8 = machine::cp437ToUtf8(std::string(1, static_cast<char>(code)));
        std::string changed;
        if (change != nullptr) {
            change(changed, utf8);
        } else {
            changed = utf8;
        }
        ByteForm& form = forms[code];
        form.length = static_cast<std::uint8_t>(std::min(changed.size(), form.bytes.size()));
        std::copy_n(changed.begin(), form.length, form.bytes.begin());
    }
    return forms;
}

void appendInForms(std::string& out, std::string_view cp437, const ByteForms& forms) {
    // A run of bytes that stand for themselves (plain ASCII, as most is) is
    // appended at once.
    const auto standsForItself = [&forms](char c) {
        const ByteForm& form = forms[static_cast<unsigned char>(c)];
        return form.length == 1 && form.bytes[0] == c;
    };
    while (!cp437.empty()) {
        const auto run = static_cast<std::size_t>(
            std::find_if_not(cp437.begin(), cp437.end(), standsForItself) - cp437.begin());
        out.append(cp437.substr(0, run));
        if (run < cp437.size()) {
            const ByteForm& form = forms[static_cast<unsigned char>(cp437[run])];
            out.append(form.bytes.data(), form.length);
        }
        cp437.remove_prefix(std::min(run + 1, cp437.size()));
    }
}

std::string textOf(const ExportedCard& card, std::size_t field) {
    std::string text;
    appendUtf8Of(text, cards::CARD_FIELDS[field].read(*card.card));
    return text;
}

void fillTexts(const ExportedCard& card, CardTexts& texts) {
    for (std::size_t field = 0; field < cards::CARD_FIELD_COUNT; ++field) {
        texts[field].clear();
        appendUtf8Of(texts[field], cards::CARD_FIELDS[field].read(*card.card));
    }
}

std::vector<ExportedCard> exportedCardsOf(const cards::CardList& cards, const SourcePlace& place,
                                          Diagnostics& diagnostics, ExportedParts parts) {
    std::vector<const PersonCard*> records;
    records.reserve(static_cast<std::size_t>(cards.count));
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        records.push_back(&node->card);
    }
    const CardPositions positions = positionsById(records);
    std::vector<ExportedCard> exported(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        checkCard(records, positions, i, exported[i], place, diagnostics);
    }
    if (parts.uids) {
        writeUids(records, exported);
    }
    for (std::size_t i = 0; i < records.size() && parts.relatives; ++i) {
        addFamily(exported, i);
    }
    return exported;
}

} // namespace converter
