#pragma once
// Positions by text key in one open hash table, for looking up the thousands
// of keys of an import (UIDs, row ids) without a node per key. The keys stay
// where they are and must outlive the table.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace converter {

struct KeyEntry {
    std::string_view key;
    // -1 for a free place.
    int position = -1;
    // Bits of the key's hash, compared before the key itself.
    std::uint32_t hash = 0;
};

struct KeyTable {
    // A power of two in size, never more than two thirds full.
    std::vector<KeyEntry> entries;
};

// A table with room for count keys.
KeyTable keyTableFor(std::size_t count);

// The position stored with the key, -1 when it is not there.
int findKey(const KeyTable& table, std::string_view key);

// Stores the key with the position unless it is there already; returns the
// position the key has then.
int addKey(KeyTable& table, std::string_view key, int position);

} // namespace converter
