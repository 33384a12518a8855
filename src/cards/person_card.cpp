/*
 * Turns a card into its file record and back. Both directions copy the whole packed struct and
 * then convert the id and the relation slots one by one, low byte first, so the record does not
 * depend on the machine's byte order.
 */
#include "cards/person_card.h"

#include <cstddef>
#include <cstring>

namespace cards {

// The remark takes a length byte and 45 characters, so the slots begin at 289 + 46 = 335. A
// resized or moved field stops the build here instead of silently changing the file format.
static_assert(offsetof(PersonCard, remark) == 289);
static_assert(offsetof(PersonCard, relationSlots) == 335);

namespace {

// Offset of the relation slot of the kind in the record.
constexpr std::size_t slotOffset(RelationKind kind) {
    // For father, kind 4, the slot is 3 and the offset 335 + 2 * 3 = 341.
    return offsetof(PersonCard, relationSlots) + 2 * static_cast<std::size_t>(relationSlotOf(kind));
}

void putInteger(std::array<std::uint8_t, CARD_RECORD_SIZE>& record, std::size_t offset,
                std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t getInteger(const std::array<std::uint8_t, CARD_RECORD_SIZE>& record,
                        std::size_t offset) {
    const auto bits = static_cast<std::uint16_t>(record[offset] | record[offset + 1] << 8);
    return static_cast<std::int16_t>(bits);
}

} // namespace

// The text fields are bytes already; only the integers need a fixed byte order.
std::array<std::uint8_t, CARD_RECORD_SIZE> cardToRecord(const PersonCard& card) {
    std::array<std::uint8_t, CARD_RECORD_SIZE> record{};
    std::memcpy(record.data(), &card, CARD_RECORD_SIZE);
    putInteger(record, offsetof(PersonCard, id), card.id);
    for (const RelationKind kind : SLOT_KINDS) {
        putInteger(record, slotOffset(kind), card.relation(kind));
    }
    return record;
}

PersonCard cardFromRecord(const std::array<std::uint8_t, CARD_RECORD_SIZE>& record) {
    PersonCard card;
    std::memcpy(&card, record.data(), CARD_RECORD_SIZE);
    // Taken from the record again, because the copied bytes are in file order, not necessarily the
    // machine's.
    card.id = getInteger(record, offsetof(PersonCard, id));
    for (const RelationKind kind : SLOT_KINDS) {
        card.setRelation(kind, getInteger(record, slotOffset(kind)));
    }
    return card;
}

} // namespace cards
