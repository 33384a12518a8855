// Saves killed with SIGKILL at random moments: the address file, the
// converter's output and the installer's copy are each, after every kill,
// the whole old file or the whole new one (a copy: whole or absent), and the
// next completed save leaves no new file of a killed one behind.
//
// Each writer runs its real save code in a child process, which the test
// kills after a random delay spread over the time a whole save takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cards/card_list.h"
#include "converter/host_files.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/program_installation.h"
#include "machine/drives.h"
#include "records/address_records.h"
#include "support/headless_fixture.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"

using cards::CardList;
using cards::clearCards;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int CARDS = 100000;

// Kills per writer: 10, or SIPPKART_KILLED_SAVES (the long run: 100).
int killCount() {
    const char* setting = std::getenv("SIPPKART_KILLED_SAVES");
    return setting != nullptr && std::atoi(setting) > 0 ? std::atoi(setting) : 10;
}

const int KILLS = killCount();

// 100 000 cards whose names carry the generation, so that two lists differ
// in every record.
void fillCards(CardList& cards, char generation) {
    for (int i = 1; i <= CARDS; ++i) {
        cards::PersonCard card;
        card.id = static_cast<std::int16_t>(i);
        card.fillRelations(card.id);
        card.name.set(std::string("FAMILIE ") + generation + std::to_string(i));
        card.town.set(std::string(20, generation));
        cards::appendCard(cards, card);
    }
}

std::string recordsOf(const CardList& cards) {
    std::string bytes;
    for (const cards::CardNode* node = cards.first; node != nullptr; node = node->next) {
        const auto record = cards::cardToRecord(node->card);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

// Runs save in a child process; kills it after delay unless it ended before
// (none: waits for its end). True when the child ended by itself with status 0.
bool saveInChild(const std::function<bool()>& save, std::optional<Clock::duration> delay) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(save() ? 0 : 1);
    }
    if (delay) {
        std::this_thread::sleep_for(*delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How long one whole save in a child takes.
Clock::duration saveDuration(const std::function<bool()>& save) {
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(saveInChild(save, std::nullopt));
    return Clock::now() - start;
}

// The names in the directory, sorted.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A writer under test: what it writes for each of two generations, and
// where. The file starts as absent (installer) or generation 0.
struct Writer {
    std::function<bool(int generation)> save;
    fs::path target;
    std::string contents[2];
    bool startsAbsent = false;
};

class KilledSavesTest : public HeadlessTest {
  protected:
    // In memory where there is space: a killed save's flushes then cost
    // nothing, and the rename that makes a save whole is the same.
    const TemporaryDirectory temporary{"killed", TemporaryPlace::MemoryIfPossible};
    const fs::path root = temporary.path();

    void SetUp() override {
        HeadlessTest::SetUp();
        fs::create_directories(root / "a");
        fs::create_directories(root / "c");
        machine::configureDrives("A=" + (root / "a").string() + ",C=" + (root / "c").string(), "");
    }

    // Kills the writer's save KILLS times at random moments of a save (and a
    // little after, so that some saves complete and clear up after the killed
    // ones) and checks the target after each; returns how many kills left it
    // whole. Each save writes the generation the file does not hold.
    int killRepeatedly(const Writer& writer) {
        if (!writer.startsAbsent) {
            EXPECT_TRUE(writer.save(0));
        }
        const Clock::duration whole = saveDuration([&] { return writer.save(1); });
        const unsigned seed = std::random_device{}();
        std::mt19937 random(seed);
        std::uniform_int_distribution<long long> moment(
            0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count() * 5 / 4);
        int generation = 1;
        int wholeAfterKill = 0;
        int completed = 0;
        for (int kill = 0; kill < KILLS; ++kill) {
            const bool ended = saveInChild([&] { return writer.save(generation); },
                                           std::chrono::microseconds(moment(random)));
            completed += ended ? 1 : 0;
            const bool present = fs::exists(writer.target);
            const std::string now = present ? fileBytes(writer.target) : std::string();
            const bool isWhole = present ? now == writer.contents[0] || now == writer.contents[1]
                                         : writer.startsAbsent;
            if (isWhole) {
                ++wholeAfterKill;
                generation =
                    present && now == writer.contents[generation] ? 1 - generation : generation;
            } else {
                ADD_FAILURE() << "kill " << kill << " (seed " << seed << ") left " << now.size()
                              << " bytes that are neither file";
            }
        }
        std::printf("%s: %d of %d kills left the file whole (%d saves ended first; a whole "
                    "save takes %lld ms; seed %u)\n",
                    writer.target.filename().c_str(), wholeAfterKill, KILLS, completed,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()),
                    seed);
        EXPECT_TRUE(writer.save(0));
        EXPECT_EQ(fileBytes(writer.target), writer.contents[0]);
        return wholeAfterKill;
    }
};

TEST_F(KilledSavesTest, TheAddressFileIsAlwaysTheOldOrTheNewOne) {
    CardList lists[2];
    fillCards(lists[0], 'A');
    fillCards(lists[1], 'B');
    Writer writer;
    writer.target = root / "c" / "FAMILIE";
    writer.contents[0] = recordsOf(lists[0]);
    writer.contents[1] = recordsOf(lists[1]);
    writer.save = [&](int generation) {
        return records::writeAddressRecords("C:\\FAMILIE", lists[generation]) == 0;
    };
    EXPECT_EQ(killRepeatedly(writer), KILLS);
    EXPECT_EQ(namesIn(root / "c"), std::vector<std::string>{"FAMILIE"});
    clearCards(lists[0]);
    clearCards(lists[1]);
}

TEST_F(KilledSavesTest, TheConvertersOutputIsAlwaysTheOldOrTheNewOne) {
    CardList lists[2];
    fillCards(lists[0], 'A');
    fillCards(lists[1], 'B');
    Writer writer;
    writer.target = root / "c" / "contacts.vcf";
    writer.contents[0] = recordsOf(lists[0]);
    writer.contents[1] = recordsOf(lists[1]);
    clearCards(lists[0]);
    clearCards(lists[1]);
    writer.save = [&](int generation) {
        std::string reason;
        return converter::writeWholeFile(writer.target.string(), writer.contents[generation],
                                         reason);
    };
    EXPECT_EQ(killRepeatedly(writer), KILLS);
    EXPECT_EQ(namesIn(root / "c"), std::vector<std::string>{"contacts.vcf"});
}

TEST_F(KilledSavesTest, TheInstallersCopyIsAlwaysWholeOrAbsent) {
    CardList lists[2];
    fillCards(lists[0], 'A');
    fillCards(lists[1], 'B');
    Writer writer;
    writer.target = root / "c" / "SIPPKART.EXE";
    writer.contents[0] = recordsOf(lists[0]);
    writer.contents[1] = recordsOf(lists[1]);
    writer.startsAbsent = true;
    clearCards(lists[0]);
    clearCards(lists[1]);
    writeHostFile(root / "a" / "ALT.EXE", writer.contents[0]);
    writeHostFile(root / "a" / "NEU.EXE", writer.contents[1]);
    installer::installerState.sourcePath = "A:\\";
    installer::installerState.targetPath = "C:\\";
    writer.save = [&](int generation) {
        return installer::copyFile(generation == 0 ? "ALT.EXE" : "NEU.EXE", "SIPPKART.EXE");
    };
    EXPECT_EQ(killRepeatedly(writer), KILLS);
    EXPECT_EQ(namesIn(root / "c"), std::vector<std::string>{"SIPPKART.EXE"});
}

} // namespace
