/*
 * Runs the installation from drive A: to drive C:, both temporary host directories, and checks the
 * copied files on the host side. Most tests script the answers to the target entry and to the
 * question about a new directory, then call installProgram. An empty script afterwards proves that
 * exactly the expected questions were asked, as one too many would throw ScriptExhausted. The
 * tests of the progress bar and of failed writes call copyFile directly and set the installer
 * state it works with themselves.
 */
#include "installer/installer_state.h"
#include "installer/program_installation.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "common/dos_services.h"
#include "installer_fixture.h"
#include "machine/drives.h"

using installer::copyFile;
using installer::driveUsable;
using installer::installerState;
using installer::installProgram;

namespace {

namespace fs = std::filesystem;
using headless::scriptKey;
using headless::scriptText;

// Empties the target field, which starts out filled with the default directory.
constexpr char CTRL_L = 12;
constexpr char ENTER = 13;
constexpr char ESCAPE = 27;

// A host time with even seconds, as DOS keeps file times.
std::time_t hostTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0: May 2024 is stored as 124 and 4.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0 or
    // 1 could move the result by an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::time_t modificationTime(const fs::path& path) {
    // Zeroed, so that a failed stat gives time 0, which does not match the shipped time.
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtime;
}

void setModificationTime(const fs::path& path, std::time_t time) {
    const timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

class ProgramInstallationTest : public InstallerTest {
  protected:
    // The program files on the distribution drive, WANDLER.EXE missing.
    const std::vector<std::string> shipped = {"SIPPKART.EXE", "SIPPKART.ICN", "SIPPKART.DOC",
                                              "HINWEISE.TXT"};
    const std::time_t shippedTime = hostTime(2024, 5, 17, 10, 20, 30);

    void SetUp() override {
        InstallerTest::SetUp();
        for (const std::string& name : shipped) {
            // The text contains the file's own name, so a file copied under a wrong name is
            // noticed.
            writeHostFile(source / name, "contents of " + name);
            setModificationTime(source / name, shippedTime);
        }
        // The copy of the program has to stay executable on the host; expectInstalledIn compares
        // these permissions.
        fs::permissions(source / "SIPPKART.EXE", fs::perms(0755));
    }

    // Types a target into the emptied field and ends it with Enter.
    static void scriptTarget(const std::string& target) {
        scriptKey(CTRL_L);
        scriptText(target);
        scriptKey(ENTER);
    }

    void expectInstalledIn(const fs::path& directory) const {
        for (const std::string& name : shipped) {
            EXPECT_EQ(fileBytes(directory / name), "contents of " + name) << name;
            EXPECT_EQ(modificationTime(directory / name), shippedTime) << name;
        }
        EXPECT_FALSE(fs::exists(directory / "WANDLER.EXE"));
        EXPECT_EQ(fs::status(directory / "SIPPKART.EXE").permissions(), fs::perms(0755));
    }

    static int entriesIn(const fs::path& directory) {
        // Counts subdirectories as well as files, but nothing inside them. Temporary files left
        // behind by a copy would raise the number.
        int count = 0;
        for ([[maybe_unused]] const fs::directory_entry& entry :
             fs::directory_iterator(directory)) {
            ++count;
        }
        return count;
    }
};

TEST_F(ProgramInstallationTest, AnEmptyEntryInstallsIntoTheDefaultDirectoryMadeOnJ) {
    // Ctrl-L and Enter hand over an empty entry, which stands for the default directory. The disk
    // is empty, so the question for the new directory follows and takes the J.
    scriptKey(CTRL_L);
    scriptKey(ENTER);
    scriptKey('J');
    installProgram();
    expectInstalledIn(disk / "ADRESSEN");
    EXPECT_EQ(installerState.targetPath, "C:\\ADRESSEN\\");
    EXPECT_EQ(machine::currentDirectory(), "C:\\ADRESSEN\\");
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    // Back on the menu.
    EXPECT_EQ(screenText(10, 27, 53), "  PROGRAMM  INSTALLIEREN   ");
}

TEST_F(ProgramInstallationTest, TheEntryScreenShowsSourceTargetAndTrack) {
    // With no key scripted the installation stops at its first wait, and the entry screen stays on
    // the console to be read.
    EXPECT_THROW(installProgram(), headless::ScriptExhausted);
    EXPECT_EQ(screenText(10, 16, 25), "QUELL PFAD");
    EXPECT_EQ(screenText(12, 16, 25), "ZIEL  PFAD");
    EXPECT_EQ(screenText(10, 29, 63), " A:\\" + std::string(31, ' '));
    EXPECT_EQ(screenText(12, 29, 42), " C:\\ADRESSEN\\ ");
    EXPECT_EQ(attributeAt(29, 10), 0x43);
    EXPECT_EQ(attributeAt(63, 12), 0x43);
    EXPECT_EQ(screenText(14, 16, 63), std::string(48, '\xB1'));
    EXPECT_EQ(screenText(16, 16, 39), "PFAD EINGEBEN oder [ESC]");
    EXPECT_TRUE(machine::textConsole().cursorVisible);
    // The default target fills columns 30 to 41, so the cursor stands right behind its last
    // backslash.
    EXPECT_EQ(machine::textConsole().cursorColumn, 42);
}

TEST_F(ProgramInstallationTest, AnEntryWithoutBackslashGetsOne) {
    scriptTarget("C:\\PROG");
    // A small j is accepted like the capital one.
    scriptKey('j');
    installProgram();
    EXPECT_EQ(installerState.targetPath, "C:\\PROG\\");
    expectInstalledIn(disk / "PROG");
    EXPECT_EQ(machine::currentDirectory(), "C:\\PROG\\");
}

TEST_F(ProgramInstallationTest, AnUnusableDriveIsAskedAgainWithoutAMessage) {
    scriptTarget("Q:\\ADRESSEN\\");
    // Esc is the next key after the refused target. It has to meet the target entry again and not
    // the question for a new directory.
    scriptKey(ESCAPE);
    installProgram();
    EXPECT_EQ(installerState.targetPath, common::CANCEL_MARK);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_EQ(entriesIn(disk), 0);
    EXPECT_EQ(machine::currentDirectory(), "C:\\");
}

TEST_F(ProgramInstallationTest, NoToTheNewDirectoryAsksAgain) {
    scriptKey(ENTER);
    // N leads back to the target entry, where Esc then cancels the installation.
    scriptKey('N');
    scriptKey(ESCAPE);
    installProgram();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_FALSE(fs::exists(disk / "ADRESSEN"));
}

TEST_F(ProgramInstallationTest, AFailedDirectoryCreationIsShownAndAskedAgain) {
    // A file of the same name keeps the directory from being made, although the drive itself is
    // usable.
    writeHostFile(disk / "ADRESSEN", "a file in the way");
    scriptKey(ENTER);
    scriptKey('J');
    scriptKey(ESCAPE);
    const long long before = headless::virtualMilliseconds();
    installProgram();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    // The error stays long enough to be read.
    EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
    EXPECT_EQ(fileBytes(disk / "ADRESSEN"), "a file in the way");
}

// A target with a name DOS never allows cannot be made: the error of a path
// not found is shown, and nothing of it appears on the disk.
TEST_F(ProgramInstallationTest, ATargetNameDosNeverAllowsIsRefusedAndAskedAgain) {
    scriptTarget("C:\\A:B\\");
    scriptKey('J');
    scriptKey(ESCAPE);
    const long long before = headless::virtualMilliseconds();
    installProgram();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
    EXPECT_EQ(common::DosErrorText(), "FEHLER: PFAD NICHT GEFUNDEN");
    EXPECT_EQ(entriesIn(disk), 0);
    EXPECT_EQ(machine::currentDirectory(), "C:\\");
}

TEST_F(ProgramInstallationTest, AnExistingDirectoryIsUsedAtOnceAndAMissingFileSkipped) {
    fs::create_directories(disk / "ADRESSEN");
    // No J is scripted: a question about the existing directory would run out of keys and fail the
    // test.
    scriptKey(ENTER);
    const long long before = headless::virtualMilliseconds();
    installProgram();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    expectInstalledIn(disk / "ADRESSEN");
    // WANDLER.EXE: its name for 1000 ms, then the error for 500 ms.
    EXPECT_EQ(headless::virtualMilliseconds() - before, 1500);
}

TEST_F(ProgramInstallationTest, SourceEqualToTargetTouchesNothing) {
    const fs::path shippedExe = source / "SIPPKART.EXE";
    fs::create_directories(source / "ADRESSEN");
    struct Case {
        const char* what;
        std::string drives;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"the same text", "", "A:\\"},
        {"another drive on the same directory", "D=" + source.string(), "D:\\"},
        {"a way through a subdirectory", "", "A:\\ADRESSEN\\..\\"},
    };
    for (const Case& test : cases) {
        // The second case reaches the source directory through drive D:, so comparing the path
        // texts is not enough to find source and target equal.
        mapDrives(test.drives);
        scriptTarget(test.target);
        installProgram();
        for (const std::string& name : shipped) {
            EXPECT_EQ(fileBytes(source / name), "contents of " + name) << test.what;
            EXPECT_EQ(modificationTime(source / name), shippedTime) << test.what;
        }
        EXPECT_EQ(entriesIn(source), 5) << test.what; // no temporary files either
    }
}

TEST_F(ProgramInstallationTest, ProgressCellsRoundEachBlock) {
    struct Case {
        std::size_t bytes;
        int cells;
    };
    // The limit between 1293 and 1294 bytes puts one cell at about 2587 bytes, rounded to the
    // nearest whole cell. A block of 16384 bytes is about 6.3 cells and counts as 6.
    for (const Case& test :
         {Case{16384, 6}, Case{2352, 1}, Case{1293, 0}, Case{1294, 1}, Case{0, 0}}) {
        EXPECT_EQ(installer::progressCellsOf(test.bytes), test.cells) << test.bytes;
    }
    EXPECT_EQ(installer::progressBarCells(31), 31);
    // A count beyond the track is cut to its length for drawing, while 31 fits and stays as it is.
    EXPECT_EQ(installer::progressBarCells(200), installer::PROGRESS_TRACK_CELLS);
}

TEST_F(ProgramInstallationTest, A84272ByteFileAdds31CellsToTheBar) {
    // Five blocks of 16384 bytes give 6 cells each and the remaining 2352 bytes give 1, together
    // 31. Rounding the whole size at once would give 33.
    writeHostFile(source / "BIG.DAT", std::string(84272, 'b'));
    fs::create_directories(disk / "ADRESSEN");
    // installProgram would set the target and the count; here copyFile runs without it, and the
    // count has to start at 0.
    installerState.targetPath = "C:\\ADRESSEN\\";
    installerState.progressCells = 0;
    EXPECT_TRUE(copyFile("BIG.DAT", "GROSS.DAT"));
    EXPECT_EQ(installerState.progressCells, 31);
    EXPECT_EQ(screenText(14, 16, 46), std::string(31, '\xB2'));
    EXPECT_NE(screenText(14, 47, 47)[0], '\xB2');
    // The bar in the colours the status row left: blue on light grey.
    EXPECT_EQ(attributeAt(16, 14), 0x71);
    EXPECT_EQ(fileBytes(disk / "ADRESSEN" / "GROSS.DAT").size(), 84272u);
}

TEST_F(ProgramInstallationTest, TheBarStopsAtTheTracksLastCell) {
    // Nine full blocks give 54 cells and the remaining 2544 bytes one more. The count goes on to
    // 55, but the drawn bar ends with the track's 48 cells in column 63.
    writeHostFile(source / "BIG.DAT", std::string(150000, 'b'));
    fs::create_directories(disk / "ADRESSEN");
    installerState.targetPath = "C:\\ADRESSEN\\";
    installerState.progressCells = 0;
    EXPECT_TRUE(copyFile("BIG.DAT", "BIG.DAT"));
    EXPECT_EQ(installerState.progressCells, 55);
    EXPECT_EQ(screenText(14, 16, 63), std::string(48, '\xB2'));
    EXPECT_NE(screenText(14, 64, 64)[0], '\xB2');
}

TEST_F(ProgramInstallationTest, AShortWriteFailsTheFileAndLeavesNoPartOfIt) {
    writeHostFile(source / "BIG.DAT", std::string(84272, 'b'));
    fs::create_directories(disk / "ADRESSEN");
    writeHostFile(disk / "ADRESSEN" / "OLD.DAT", "the old version");
    installerState.targetPath = "C:\\ADRESSEN\\";
    bool copiedNew = true;
    bool copiedOld = true;
    {
        // The limit is below the file's 84272 bytes, so both copies fail partway. It ends with
        // this block, before the results are examined.
        const FileSizeLimit limit(20000);
        copiedNew = copyFile("BIG.DAT", "BIG.DAT");
        copiedOld = copyFile("BIG.DAT", "OLD.DAT");
    }
    EXPECT_FALSE(copiedNew);
    EXPECT_FALSE(copiedOld);
    EXPECT_EQ(common::DosErrorText(), "FEHLER: SCHREIBFEHLER");
    EXPECT_FALSE(fs::exists(disk / "ADRESSEN" / "BIG.DAT"));
    // The file already there must outlast a failed copy, so its contents may not be touched before
    // the new ones are completely written.
    EXPECT_EQ(fileBytes(disk / "ADRESSEN" / "OLD.DAT"), "the old version");
    // OLD.DAT alone is left: neither a part of BIG.DAT nor a temporary file remains.
    EXPECT_EQ(entriesIn(disk / "ADRESSEN"), 1);
}

TEST_F(ProgramInstallationTest, DriveUsableForAnEmptyRootButNotForAMissingDrive) {
    // The disk holds no files at this point, so a drive may not be judged by whether something is
    // found on it.
    EXPECT_TRUE(driveUsable("C:"));
    EXPECT_TRUE(driveUsable("A:"));
    EXPECT_FALSE(driveUsable("Q:"));
    // E: is configured, but its host directory does not exist; this must count as unusable just
    // like the unconfigured Q:.
    mapDrives("E=" + (root / "missing").string());
    EXPECT_FALSE(driveUsable("E:"));
}

} // namespace
