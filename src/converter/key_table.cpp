#include "converter/key_table.h"

#include <algorithm>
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

// Numbered keys are FILE#ID, each a number of decimal digits without a
// leading zero (0 itself aside), below the limits. Any other key, "0#007"
// among them, is a text key.
constexpr std::size_t FILE_LIMIT = 256;
constexpr std::size_t ID_NUMBER_LIMIT = 65536;

// The number written plainly from position on, up to the first byte that is
// no digit (where position is left), below limit; false for any other text.
bool plainNumberAt(std::string_view key, std::size_t& position, std::size_t limit,
                   std::size_t& number) {
    const std::size_t start = position;
    number = 0;
    for (; position < key.size() && key[position] >= '0' && key[position] <= '9'; ++position) {
        number = number * 10 + static_cast<std::size_t>(key[position] - '0');
    }
    const std::size_t digits = position - start;
    return digits > 0 && digits <= 5 && (digits == 1 || key[start] != '0') && number < limit;
}

// The numbers of a numbered key into place; false for a text key.
bool numbersOf(std::string_view key, KeyPlace& place) {
    // A UID seldom begins with a digit: most keys are told at once.
    if (key.empty() || key.front() < '0' || key.front() > '9') {
        return false;
    }
    std::size_t position = 0;
    std::size_t file = 0;
    std::size_t id = 0;
    if (!plainNumberAt(key, position, FILE_LIMIT, file) || position == key.size() ||
        key[position] != '#') {
        return false;
    }
    ++position;
    if (!plainNumberAt(key, position, ID_NUMBER_LIMIT, id) || position != key.size()) {
        return false;
    }
    place.code = static_cast<std::uint64_t>(file) << 32 | id;
    return true;
}

std::size_t fileOf(const KeyPlace& place) {
    return static_cast<std::size_t>(place.code >> 32);
}

std::size_t idOf(const KeyPlace& place) {
    return static_cast<std::size_t>(place.code & 0xFFFFFFFFU);
}

// The hash table's size for count keys.
std::size_t hashedSizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < count + count / 2) {
        size *= 2;
    }
    return size;
}

int findNumbered(const KeyTable& table, const KeyPlace& place) {
    if (fileOf(place) >= table.numbered.size()) {
        return -1;
    }
    const std::vector<int>& ids = table.numbered[fileOf(place)];
    return idOf(place) < ids.size() ? ids[idOf(place)] : -1;
}

int findHashed(const KeyTable& table, std::string_view key, std::uint64_t hash) {
    return table.entries.empty() ? -1 : table.entries[placeOf(table, key, hash)].position;
}

int addNumbered(KeyTable& table, const KeyPlace& place, int position) {
    if (fileOf(place) >= table.numbered.size()) {
        table.numbered.resize(fileOf(place) + 1);
    }
    std::vector<int>& ids = table.numbered[fileOf(place)];
    if (idOf(place) >= ids.size()) {
        ids.resize(std::max(idOf(place) + 1, std::min(table.expectedKeys + 1, ID_NUMBER_LIMIT)),
                   -1);
    }
    int& stored = ids[idOf(place)];
    stored = stored < 0 ? position : stored;
    return stored;
}

int addHashed(KeyTable& table, std::string_view key, std::uint64_t hash, int position) {
    if (table.entries.empty()) {
        table.entries.resize(hashedSizeFor(table.expectedKeys));
    }
    KeyEntry& entry = table.entries[placeOf(table, key, hash)];
    if (entry.position < 0) {
        entry = {key, position, static_cast<std::uint32_t>(hash >> 32)};
    }
    return entry.position;
}

} // namespace

KeyTable keyTableFor(std::size_t count) {
    KeyTable table;
    table.expectedKeys = count;
    return table;
}

KeyPlace keyPlaceOf(std::string_view key) {
    KeyPlace place;
    place.numbered = numbersOf(key, place);
    if (!place.numbered) {
        place.code = hashOf(key);
    }
    return place;
}

int findKey(const KeyTable& table, std::string_view key) {
    return findKey(table, key, keyPlaceOf(key));
}

int findKey(const KeyTable& table, std::string_view key, const KeyPlace& place) {
    return place.numbered ? findNumbered(table, place) : findHashed(table, key, place.code);
}

int addKey(KeyTable& table, std::string_view key, int position) {
    return addKey(table, key, keyPlaceOf(key), position);
}

int addKey(KeyTable& table, std::string_view key, const KeyPlace& place, int position) {
    return place.numbered ? addNumbered(table, place, position)
                          : addHashed(table, key, place.code, position);
}

} // namespace converter
