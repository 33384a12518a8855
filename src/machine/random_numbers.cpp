/*
 * Draws bounded numbers from one shared Mersenne Twister that either seeding function restarts;
 * unseeded, it begins at the library's fixed default seed and gives the same sequence on each run.
 */
#include "machine/random_numbers.h"

#include <chrono>
#include <random>

namespace machine {
namespace {

std::mt19937 generator;

} // namespace

void seedRandomFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    seedRandom(static_cast<std::uint32_t>(now));
}

void seedRandom(std::uint32_t seed) {
    generator.seed(seed);
}

int randomBelow(int bound) {
    if (bound <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

} // namespace machine
