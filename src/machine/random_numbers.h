// Random numbers for the programs: uniform below a bound, from a generator
// that is seeded from the clock or, in tests, with a fixed seed.
#pragma once
#include <cstdint>

namespace machine {

// Seeds the generator from the host clock (the installer does it when its menu starts).
void seedRandomFromClock();

// Seeds the generator with a fixed value, so that the numbers repeat.
void seedRandom(std::uint32_t seed);

// A number uniformly from 0 to bound - 1; 0 when bound is 0 or less.
int randomBelow(int bound);

} // namespace machine
