#pragma once
// Positions by text key, for looking up the thousands of keys of an import
// (UIDs, row ids) without a node per key: keys of the form FILE#ID with both
// numbers written plainly (as CSV rows name each other) by their numbers in
// arrays, any other key in one open hash table. The keys stay where they are
// and must outlive the table.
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
    // A power of two in size, never more than two thirds full; made at the
    // first key that is not numbered.
    std::vector<KeyEntry> entries;
    std::size_t expectedKeys = 0;
    // Positions of the numbered keys by file and id, -1 for none.
    std::vector<std::vector<int>> numbered;
};

// A table with room for count keys.
KeyTable keyTableFor(std::size_t count);

// Where a key goes in the table, worked out from the key alone: its numbers
// where it is numbered, else its hash. For a caller that works it out while
// the key is at hand (in a part read side by side), so that filling the
// table and looking keys up later need not read every key again.
struct KeyPlace {
    // The file in the high half and the id in the low, or the hash.
    std::uint64_t code = 0;
    bool numbered = false;
};
KeyPlace keyPlaceOf(std::string_view key);

// The position stored with the key, -1 when it is not there; place, where
// given, must be keyPlaceOf(key).
int findKey(const KeyTable& table, std::string_view key);
int findKey(const KeyTable& table, std::string_view key, const KeyPlace& place);

// Stores the key with the position unless it is there already; returns the
// position the key has then. place, where given, must be keyPlaceOf(key).
int addKey(KeyTable& table, std::string_view key, int position);
int addKey(KeyTable& table, std::string_view key, const KeyPlace& place, int position);

} // namespace converter
