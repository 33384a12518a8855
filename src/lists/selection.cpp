#include "lists/selection.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"
#include "lists/list_state.h"

namespace lists {

namespace {

// The name key takes 36 bits and the birthday key 32, so the entry's place
// has the low 28 bits: an entry packs key and place in one word, and the
// exchange test compares keys alone.
using KeyedEntry = std::uint64_t;

constexpr int SORT_KEY_SHIFT = 28;
constexpr std::uint64_t PLACE_MASK = (std::uint64_t{1} << SORT_KEY_SHIFT) - 1;
constexpr std::uint64_t EMPTY_BIRTHDAY_KEY = 0xFFFFFFFFU;

// The first four characters of the name, each as its byte + 1 in 9 bits and
// 0 past the end, so that comparing keys compares the names as the name
// order does.
std::uint64_t nameKey(const cards::PersonCard& card) {
    const std::string_view name = card.name.text();
    std::uint64_t key = 0;
    for (std::size_t position = 0; position < 4; ++position) {
        const std::uint64_t code =
            position < name.size() ? static_cast<unsigned char>(name[position]) + 1U : 0U;
        key = key << 9 | code;
    }
    return key;
}

std::uint64_t birthdayOrderKey(const cards::PersonCard& card) {
    const std::string_view bornOn = card.bornOn.text();
    return bornOn.empty() ? EMPTY_BIRTHDAY_KEY : cards::birthdayKey(bornOn);
}

// The exchange sort as written, with the entry that moves down a pass kept in
// a register: each step compares it with the entry before it and either
// moves that entry up one place or leaves the carried one there and carries
// the other on. These are exactly the procedure's exchanges.
void exchangeSort(std::vector<KeyedEntry>& entries) {
    const std::size_t n = entries.size();
    for (std::size_t pass = 1; pass < n; ++pass) {
        KeyedEntry carried = entries[n - 1];
        for (std::size_t j = n - 1; j >= pass; --j) {
            const KeyedEntry before = entries[j - 1];
            const bool exchange = before >> SORT_KEY_SHIFT >= carried >> SORT_KEY_SHIFT;
            entries[j] = exchange ? before : carried;
            carried = exchange ? carried : before;
        }
        entries[pass - 1] = carried;
    }
}

// The same exchanges in the order of the procedure's own steps, for a
// selection too long for the packed places (never met in practice: the
// quadratic sort would take years).
void exchangeSortByCompare(std::vector<cards::CardNode*>& entries,
                           std::uint64_t (*keyOf)(const cards::PersonCard&)) {
    const std::size_t n = entries.size();
    for (std::size_t pass = 1; pass < n; ++pass) {
        for (std::size_t j = n - 1; j >= pass; --j) {
            if (keyOf(entries[j - 1]->card) >= keyOf(entries[j]->card)) {
                std::swap(entries[j - 1], entries[j]);
            }
        }
    }
}

void sortSelectionBy(std::uint64_t (*keyOf)(const cards::PersonCard&)) {
    const std::size_t n = static_cast<std::size_t>(listState.selection.selectedCount);
    if (n > PLACE_MASK) {
        exchangeSortByCompare(listState.selection.entries, keyOf);
        return;
    }
    std::vector<KeyedEntry> keyed(n);
    for (std::size_t i = 0; i < n; ++i) {
        keyed[i] = keyOf(listState.selection.entries[i]->card) << SORT_KEY_SHIFT | i;
    }
    exchangeSort(keyed);
    std::vector<cards::CardNode*> sorted(n);
    for (std::size_t i = 0; i < n; ++i) {
        sorted[i] = listState.selection.entries[keyed[i] & PLACE_MASK];
    }
    std::copy(sorted.begin(), sorted.end(), listState.selection.entries.begin());
}

// An age limit's value; a text that is no number counts as 0.
std::uint16_t ageLimitOf(std::string_view text) {
    int value = 0;
    return static_cast<std::uint16_t>(common::readInteger(text, value) ? value : 0);
}

} // namespace

void clearFilterSettings() {
    const bool active = listState.filter.active;
    listState.filter = cards::FilterSettings{};
    listState.filter.active = active;
}

void buildSelection(cards::ListKind kind) {
    std::uint16_t lowestAge = 0;
    std::uint16_t highestAge = 0;
    if (listState.filter.active) {
        lowestAge = ageLimitOf(listState.filter.ageFrom);
        highestAge = ageLimitOf(listState.filter.ageTo);
    }
    listState.selection.entries.clear();
    for (cards::CardNode* node = cards::cardModel.cardList.first; node != nullptr;
         node = node->next) {
        if (cardPassesSelection(node->card, kind, listState.filter, lowestAge, highestAge)) {
            listState.selection.entries.push_back(node);
        }
    }
    listState.selection.selectedCount = static_cast<int>(listState.selection.entries.size());
}

bool namesOutOfOrder(const cards::PersonCard& earlier, const cards::PersonCard& later) {
    return nameKey(earlier) >= nameKey(later);
}

bool birthdaysOutOfOrder(const cards::PersonCard& earlier, const cards::PersonCard& later) {
    return birthdayOrderKey(earlier) >= birthdayOrderKey(later);
}

void sortSelectionByName() {
    sortSelectionBy(nameKey);
}

void sortSelectionByBirthday() {
    sortSelectionBy(birthdayOrderKey);
}

} // namespace lists
