// The key table: keys are texts, whatever part of the table keeps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/key_table.h"

namespace {

using namespace converter;

TEST(KeyTable, KeepsTheFirstPositionOfEveryKeyAndTellsKeysAsTexts) {
    // Numbered keys (FILE#ID written plainly) and text keys side by side:
    // "0#007" is not "0#7", nor "1#7" "0#7", nor a UID any of them.
    const std::vector<std::string> keys = {
        "0#7",  "0#007", "1#7", "0#0", "0#65535", "0#65536",     "256#1",   "255#1",
        "0#-1", "0#7x",  "#7",  "0#",  "00#7",    "urn:uuid:a1", "0#99999", "0#100000",
    };
    // Every other key is added with its place worked out beforehand, and
    // looked up the other way: both ways place a key alike.
    KeyTable table = keyTableFor(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int position = static_cast<int>(i);
        EXPECT_EQ(findKey(table, keys[i]), -1) << keys[i];
        EXPECT_EQ(i % 2 == 0 ? addKey(table, keys[i], keyPlaceOf(keys[i]), position)
                             : addKey(table, keys[i], position),
                  position)
            << keys[i];
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int position = static_cast<int>(i);
        EXPECT_EQ(i % 2 == 0 ? findKey(table, keys[i])
                             : findKey(table, keys[i], keyPlaceOf(keys[i])),
                  position)
            << keys[i];
        EXPECT_EQ(addKey(table, keys[i], 99), position) << "a second " << keys[i];
    }
    for (const char* missing : {"0#8", "2#7", "1#0", "urn:uuid:a2", "0#65534", "255#2"}) {
        EXPECT_EQ(findKey(table, missing), -1) << missing;
    }
}

// Thousands of keys of both kinds, ids beyond the first arrays' room among them.
TEST(KeyTable, HoldsThousandsOfKeysOfBothKinds) {
    // The table keeps views of the keys: they outlive it.
    std::vector<std::string> numbered;
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        numbered.push_back("0#" + std::to_string(i * 20));
        texts.push_back("uid-" + std::to_string(i));
    }
    KeyTable table = keyTableFor(6000);
    for (int i = 0; i < 3000; ++i) {
        addKey(table, numbered[i], i);
        addKey(table, texts[i], 10000 + i);
    }
    for (int i = 0; i < 3000; i += 7) {
        EXPECT_EQ(findKey(table, numbered[i]), i);
        EXPECT_EQ(findKey(table, "0#" + std::to_string(i * 20 + 1)), -1);
        EXPECT_EQ(findKey(table, texts[i]), 10000 + i);
    }
}

} // namespace
