#include "converter/key_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace converter {
namespace {} // namespace

// Mixes the key's bytes eight at a time.
std::uint64_t keyHashOf(std::string_view key) {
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

namespace {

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

// The numbers of a numbered key: FILE#ID, each a number of decimal digits
// without a leading zero (0 itself aside), below the limits. Any other key,
// "0#007" among them, is a text key.
struct KeyNumbers {
    std::size_t file = 0;
    std::size_t id = 0;
};
constexpr std::size_t FILE_LIMIT = 256;
constexpr std::size_t ID_NUMBER_LIMIT = 65536;

// The number written plainly in text, below limit; false for any other text.
bool plainNumber(std::string_view text, std::size_t limit, std::size_t& number) {
    if (text.empty() || text.size() > 5 || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number < limit;
}

bool numbersOf(std::string_view key, KeyNumbers& numbers) {
    // A UID seldom begins with a digit: most keys are told at once.
    if (key.empty() || key.front() < '0' || key.front() > '9') {
        return false;
    }
    const std::size_t hash = key.find('#');
    return hash != std::string_view::npos &&
           plainNumber(key.substr(0, hash), FILE_LIMIT, numbers.file) &&
           plainNumber(key.substr(hash + 1), ID_NUMBER_LIMIT, numbers.id);
}

// The hash table's size for count keys.
std::size_t hashedSizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < count + count / 2) {
        size *= 2;
    }
    return size;
}

} // namespace

KeyTable keyTableFor(std::size_t count) {
    KeyTable table;
    table.expectedKeys = count;
    return table;
}

namespace {

int findNumbered(const KeyTable& table, const KeyNumbers& numbers) {
    if (numbers.file >= table.numbered.size()) {
        return -1;
    }
    const std::vector<int>& ids = table.numbered[numbers.file];
    return numbers.id < ids.size() ? ids[numbers.id] : -1;
}

int findHashed(const KeyTable& table, std::string_view key, std::uint64_t hash) {
    return table.entries.empty() ? -1 : table.entries[placeOf(table, key, hash)].position;
}

int addNumbered(KeyTable& table, const KeyNumbers& numbers, int position) {
    if (numbers.file >= table.numbered.size()) {
        table.numbered.resize(numbers.file + 1);
    }
    std::vector<int>& ids = table.numbered[numbers.file];
    if (numbers.id >= ids.size()) {
        ids.resize(std::max(numbers.id + 1, std::min(table.expectedKeys + 1, ID_NUMBER_LIMIT)), -1);
    }
    int& stored = ids[numbers.id];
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

// A numbered key is found by its numbers, and its hash never worked out.
int findKey(const KeyTable& table, std::string_view key) {
    KeyNumbers numbers;
    return numbersOf(key, numbers) ? findNumbered(table, numbers)
                                   : findHashed(table, key, keyHashOf(key));
}

int findKey(const KeyTable& table, std::string_view key, std::uint64_t hash) {
    KeyNumbers numbers;
    return numbersOf(key, numbers) ? findNumbered(table, numbers) : findHashed(table, key, hash);
}

int addKey(KeyTable& table, std::string_view key, int position) {
    KeyNumbers numbers;
    return numbersOf(key, numbers) ? addNumbered(table, numbers, position)
                                   : addHashed(table, key, keyHashOf(key), position);
}

int addKey(KeyTable& table, std::string_view key, std::uint64_t hash, int position) {
    KeyNumbers numbers;
    return numbersOf(key, numbers) ? addNumbered(table, numbers, position)
                                   : addHashed(table, key, hash, position);
}

} // namespace converter
