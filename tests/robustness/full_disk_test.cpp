// Saves that the disk refuses: a file-size limit (as a full disk) and a
// directory that may not be written. The SAVE command shows the DOS error,
// keeps the cards unsaved and leaves the old file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "support/address_file_commands.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "support/unprivileged_check.h"

namespace {

class FullDiskTest : public ProgramTest {
  protected:
    void addCards(int n) {
        for (int i = 0; i < n; ++i) {
            addCard("NEU", std::to_string(i));
        }
        cards::cardModel.cardList.cardsSaved = false;
    }

    std::vector<std::string> namesOnDrive() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(driveDirectory)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FullDiskTest, ASaveBeyondTheFileSizeLimitShowsTheWriteFaultAndKeepsTheOldFile) {
    writeHostFile("FAMILIE", "the old cards");
    addCards(20);
    {
        const FileSizeLimit limit(4000);
        saveAs("FAMILIE");
    }
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: SCHREIBFEHLER"));
    EXPECT_FALSE(cards::cardModel.cardList.cardsSaved);
    EXPECT_EQ(fileBytes("FAMILIE"), "the old cards");
    EXPECT_EQ(namesOnDrive(), std::vector<std::string>{"FAMILIE"});
    saveAs("FAMILIE");
    EXPECT_TRUE(cards::cardModel.cardList.cardsSaved) << "the same save succeeds without the limit";
    EXPECT_EQ(fileBytes("FAMILIE").size(), 20u * cards::CARD_RECORD_SIZE);
}

// Root may write into any directory, so the save runs as an unprivileged
// user.
TEST_F(FullDiskTest, ASaveIntoADirectoryThatMayNotBeWrittenShowsAccessDenied) {
    writeHostFile("FAMILIE", "the old cards");
    ::chmod(driveDirectory.c_str(), 0555);
    addCards(3);
    unprivileged::runCheck(driveDirectory, [] {
        saveAs("FAMILIE");
        EXPECT_TRUE(screen_reading::statusShows("FEHLER: ZUGRIFF VERWEIGERT"));
        EXPECT_FALSE(cards::cardModel.cardList.cardsSaved);
    });
    ::chmod(driveDirectory.c_str(), 0700);
    EXPECT_EQ(fileBytes("FAMILIE"), "the old cards");
    EXPECT_EQ(namesOnDrive(), std::vector<std::string>{"FAMILIE"});
}

} // namespace
