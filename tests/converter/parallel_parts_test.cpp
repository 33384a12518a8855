#include "converter/parallel_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace {

using converter::runParts;

// Passes of every size back to back, as the converter runs them: each part
// runs exactly once, and all have ended when runParts returns (a worker that
// woke late for one pass must not run a part of the next).
TEST(ParallelParts, EveryPartRunsOnceAndHasEndedWhenThePassReturns) {
    for (int pass = 0; pass < 3000; ++pass) {
        const std::size_t parts = static_cast<std::size_t>(pass % 11);
        std::vector<std::atomic<int>> runs(parts);
        runParts(parts, [&](std::size_t part) { runs[part].fetch_add(1); });
        for (std::size_t part = 0; part < parts; ++part) {
            ASSERT_EQ(runs[part].load(), 1)
                << "part " << part << " of " << parts << ", pass " << pass;
        }
    }
}

// A part that runs a pass of its own (the converter does not today) ends as
// well, instead of waiting for the pool that runs it.
TEST(ParallelParts, APassInsideAPartEnds) {
    std::atomic<int> inner{0};
    runParts(4, [&](std::size_t) { runParts(3, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 12);
}

// Passes started from two threads at once each run every part once.
TEST(ParallelParts, PassesFromTwoThreadsEachRunEveryPartOnce) {
    const auto passes = [](int count, int& wrong) {
        for (int pass = 0; pass < count; ++pass) {
            const std::size_t parts = static_cast<std::size_t>(2 + pass % 7);
            std::vector<std::atomic<int>> runs(parts);
            runParts(parts, [&](std::size_t part) { runs[part].fetch_add(1); });
            for (const std::atomic<int>& run : runs) {
                wrong += run.load() == 1 ? 0 : 1;
            }
        }
    };
    int wrongThere = 0;
    int wrongHere = 0;
    std::thread there(passes, 2000, std::ref(wrongThere));
    passes(2000, wrongHere);
    there.join();
    EXPECT_EQ(wrongThere, 0);
    EXPECT_EQ(wrongHere, 0);
}

} // namespace
