/*
 * Checks the range, the spread and the repeatability of the random numbers, which come from one
 * generator that seedRandom sets for all callers.
 */
#include "machine/random_numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandomNumbers, EveryValueBelowTheBoundComesUpAndNoOther) {
    machine::seedRandom(7);
    for (const int bound : {1, 2, 6, 80}) {
        std::vector<int> seen(bound, 0);
        // With 200 draws per value, each should come up about 200 times, so more than 100 leaves
        // wide room for chance; the fixed seed makes the outcome the same in each run.
        for (int i = 0; i < 200 * bound; ++i) {
            const int value = machine::randomBelow(bound);
            ASSERT_TRUE(value >= 0 && value < bound) << "bound " << bound << " gave " << value;
            ++seen[value];
        }
        for (int value = 0; value < bound; ++value) {
            EXPECT_GT(seen[value], 100) << "bound " << bound << ", value " << value;
        }
    }
}

TEST(RandomNumbers, NoBoundGivesZero) {
    EXPECT_EQ(machine::randomBelow(0), 0);
    EXPECT_EQ(machine::randomBelow(-5), 0);
}

TEST(RandomNumbers, TheSameSeedRepeatsTheNumbers) {
    const auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(machine::randomBelow(1000));
        }
        return values;
    };
    machine::seedRandom(42);
    const std::vector<int> first = draw();
    machine::seedRandom(42);
    EXPECT_EQ(draw(), first);
}

} // namespace
