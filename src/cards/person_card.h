// One person's card: the fixed 345-byte record that is both the card in
// memory and the address file's record.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "common/text_operations.h"

namespace cards {

constexpr int CARD_RECORD_SIZE = 345;

// The numbers are the order of a card's relation slots (partner first).
enum class RelationKind { none = 0, partner = 1, sibling = 2, child = 3, father = 4, mother = 5 };

// The kinds that a card has a slot for, in the order of the slots.
inline constexpr RelationKind SLOT_KINDS[] = {RelationKind::partner, RelationKind::sibling,
                                              RelationKind::child, RelationKind::father,
                                              RelationKind::mother};

// The kind's slot, 0..4, in a card's relation slots and in the record.
constexpr int relationSlotOf(RelationKind kind) {
    return static_cast<int>(kind) - 1;
}

// A length-prefixed text of fixed capacity. The bytes after the text of a field
// that is not set travel unchanged from a loaded file back to a saved one; set
// makes them zeros, so that a shortened or cleared text leaves nothing of the
// old one in the record.
template <int CAPACITY> struct CardText {
    std::uint8_t length = 0;
    std::array<char, CAPACITY> characters{};

    // The text; a length byte above the capacity reads as the full capacity.
    std::string_view text() const {
        return {characters.data(), length > CAPACITY ? std::size_t{CAPACITY} : length};
    }
    // Keeps the first CAPACITY characters; the bytes after them become zeros.
    void set(std::string_view value) {
        const std::size_t kept = value.size() < CAPACITY ? value.size() : CAPACITY;
        for (std::size_t i = 0; i < CAPACITY; ++i) {
            characters[i] = i < kept ? value[i] : '\0';
        }
        length = static_cast<std::uint8_t>(kept);
    }
    static constexpr int capacity() { return CAPACITY; }
};

#pragma pack(push, 1)
struct PersonCard {
    std::int16_t id = 0;
    CardText<15> salutation;
    CardText<15> name;
    CardText<1> sex;
    CardText<15> firstName;
    CardText<15> birthName;
    CardText<15> title;
    CardText<20> profession;
    CardText<10> bornOn;
    CardText<10> diedOn;
    CardText<20> bornIn;
    CardText<20> diedIn;
    CardText<15> country;
    CardText<5> postcode;
    CardText<27> town;
    CardText<27> street;
    CardText<20> phone;
    CardText<20> fax;
    CardText<45> remark;
    // Indexed by RelationKind 1..5 through relation() and setRelation(). A
    // plain array: the slots stand at an odd offset of the packed record, and
    // only direct member access is safe there (no references to them).
    std::int16_t relationSlots[5] = {};

    void fillRelations(std::int16_t value) {
        for (int slot = 0; slot < 5; ++slot) {
            relationSlots[slot] = value;
        }
    }

    std::int16_t relation(RelationKind kind) const { return relationSlots[relationSlotOf(kind)]; }
    void setRelation(RelationKind kind, std::int16_t id) {
        relationSlots[relationSlotOf(kind)] = id;
    }
    // A slot holding the card's own id is empty.
    bool hasRelation(RelationKind kind) const { return relation(kind) != id; }
};
#pragma pack(pop)

static_assert(sizeof(PersonCard) == CARD_RECORD_SIZE);

// The record's bytes as stored in a file (integers little-endian).
std::array<std::uint8_t, CARD_RECORD_SIZE> cardToRecord(const PersonCard& card);

// On a little-endian machine a card's bytes in memory are its record as
// cardToRecord makes it, so that a card can be written from where it is.
constexpr bool CARD_BYTES_ARE_RECORD = std::endian::native == std::endian::little;

// The card's bytes in memory; its record where CARD_BYTES_ARE_RECORD.
inline std::string_view bytesOfCard(const PersonCard& card) {
    return {reinterpret_cast<const char*>(&card), CARD_RECORD_SIZE};
}
PersonCard cardFromRecord(const std::array<std::uint8_t, CARD_RECORD_SIZE>& record);

} // namespace cards
