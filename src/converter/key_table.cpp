#include "converter/key_table.h"

#include <cstdint>
#include <cstring>

namespace converter {
namespace {

// Mixes the key's bytes eight at a time.
std::uint64_t hashOf(std::string_view key) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = key.size() * MULTIPLIER;
    while (!key.empty()) {
        std::uint64_t word = 0;
        const std::size_t taken = key.size() < sizeof word ? key.size() : sizeof word;
        std::memcpy(&word, key.data(), taken);
        key.remove_prefix(taken);
        hash = (hash ^ word) * MULTIPLIER;
        hash ^= hash >> 29;
    }
    return hash;
}

// The place of the key (whose hash is given), or the free place where it
// belongs.
std::size_t placeOf(const KeyTable& table, std::string_view key, std::uint64_t hash) {
    const std::size_t mask = table.entries.size() - 1;
    const auto bits = static_cast<std::uint32_t>(hash >> 32);
    std::size_t place = hash & mask;
    for (;;) {
        const KeyEntry& entry = table.entries[place];
        if (entry.position < 0 || (entry.hash == bits && entry.key == key)) {
            return place;
        }
        place = (place + 1) & mask;
    }
}

} // namespace

KeyTable keyTableFor(std::size_t count) {
    std::size_t size = 16;
    while (size < count + count / 2) {
        size *= 2;
    }
    return {std::vector<KeyEntry>(size)};
}

int findKey(const KeyTable& table, std::string_view key) {
    return table.entries[placeOf(table, key, hashOf(key))].position;
}

int addKey(KeyTable& table, std::string_view key, int position) {
    const std::uint64_t hash = hashOf(key);
    KeyEntry& entry = table.entries[placeOf(table, key, hash)];
    if (entry.position < 0) {
        entry = {key, position, static_cast<std::uint32_t>(hash >> 32)};
    }
    return entry.position;
}

} // namespace converter
