/*
 * Checks file calls that take DOS paths and report failures as DOS error codes, with a host
 * directory serving as drive C:. The tests act through the machine functions and then look at the
 * same directory with host calls, so reported results are compared with what is on disk. Much of
 * it concerns replacing a file: the new bytes gather under another name until closeFile puts them
 * at the target, or leaves the old file there if a write failed. The last error outlives a call,
 * so tests that step through failures set it to 0 before each one.
 */
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "support/file_size_limit.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"
#include "support/unprivileged_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The 400 byte limit used further down must stay between one record (345) and two (690).
constexpr std::size_t RECORD = 345;

// Drive C: on a fresh directory under /tmp.
class DosFilesTest : public ::testing::Test {
  protected:
    // Must be declared before root, which is initialised from it.
    const TemporaryDirectory temporary{"files"};
    const fs::path root = temporary.path();

    void SetUp() override {
        machine::configureDrives("C=" + root.string(), "");
        machine::setDosLastError(0);
    }

    void makeFile(const std::string& name, const std::string& content) {
        writeHostFile(root / name, content);
    }
    std::string contentOf(const std::string& name) { return fileBytes(root / name); }
    // Lists the top level only, names with a leading dot included, so a forgotten temporary file
    // shows up. The order is by bytes: a dot, then capitals, then small letters, as in Neu.Dat,
    // familie.
    std::vector<std::string> namesInRoot() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes content through a replacing handle and closes it.
    bool replaceWith(const std::string& dosPath, const std::string& content) {
        const int handle = machine::createFileReplacing(dosPath);
        std::size_t written = 0;
        // NO_FILE skips the write and makes the result false. closeFile stands first in the return
        // expression so that the handle is closed after a failed write too.
        const bool wrote =
            handle != machine::NO_FILE && machine::writeFile(handle, content, written);
        return machine::closeFile(handle) && wrote;
    }

    // Runs check once for each way a host file is replaced, each time on a
    // fresh directory that holds old.adr ("old records").
    void forEachHostReplacement(const std::function<void(machine::HostReplacement)>& check) {
        for (const machine::HostReplacement how :
             {machine::HostReplacement::RENAMED, machine::HostReplacement::FORCED_OVER_EXISTING}) {
            SCOPED_TRACE(how == machine::HostReplacement::RENAMED ? "renamed" : "forced");
            fs::remove_all(root);
            fs::create_directory(root);
            makeFile("old.adr", "old records");
            // An ASSERT that fails inside check leaves only this call, so the other way of
            // replacing is still tried.
            check(how);
        }
    }
};

// A search tells three failures apart: a pattern without a match in an existing directory gives
// 18, a plain name without a match gives 2, and a missing directory, or a file in its place, gives
// 3.
TEST_F(DosFilesTest, FailuresGiveTheirDosCodes) {
    makeFile("READONLY.DAT", "x");
    fs::permissions(root / "READONLY.DAT", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(root / "EMPTY");
    makeFile("FILE", "x");
    machine::DosDirectoryEntry entry;

    struct Case {
        std::string what;
        std::function<bool()> call;
        int code = 0;
    };
    const auto opened = [](int handle) { return handle != machine::NO_FILE; };
    const std::vector<Case> cases = {
        {"read missing file",
         [&] { return opened(machine::openFileForReading("C:\\MISSING.DAT")); }, 2},
        {"read in missing dir",
         [&] { return opened(machine::openFileForReading("C:\\NODIR\\X.DAT")); }, 3},
        {"rw read-only file",
         [&] { return opened(machine::openFileForReadWrite("C:\\READONLY.DAT")); }, 5},
        {"read directory", [&] { return opened(machine::openFileForReading("C:\\EMPTY")); }, 5},
        {"rw directory", [&] { return opened(machine::openFileForReadWrite("C:\\EMPTY")); }, 5},
        {"create over directory", [&] { return opened(machine::createFileReplacing("C:\\EMPTY")); },
         5},
        {"create over read-only",
         [&] { return opened(machine::createFileReplacing("C:\\READONLY.DAT")); }, 5},
        {"create in missing dir",
         [&] { return opened(machine::createFileReplacing("C:\\NODIR\\X")); }, 3},
        {"create on unmapped drive", [&] { return opened(machine::createFileReplacing("Q:\\X")); },
         15},
        {"search empty dir", [&] { return machine::findFirstEntry("C:\\EMPTY\\*.*", 63, entry); },
         18},
        {"search named missing",
         [&] { return machine::findFirstEntry("C:\\EMPTY\\X.DAT", 63, entry); }, 2},
        {"search missing dir", [&] { return machine::findFirstEntry("C:\\NODIR\\*.*", 63, entry); },
         3},
        {"search below a file", [&] { return machine::findFirstEntry("C:\\FILE\\*.*", 63, entry); },
         3},
        {"make existing dir", [&] { return machine::createDirectory("c:\\empty"); }, 80},
        {"make over a file", [&] { return machine::createDirectory("C:\\FILE"); }, 80},
        {"make in missing dir", [&] { return machine::createDirectory("C:\\NODIR\\X"); }, 3},
        {"bad handle", [&] { return machine::closeFile(99); }, 6},
    };
    for (const Case& test : cases) {
        // Neighbouring cases often expect the same code, so a call that set none would otherwise
        // pass on the code of the case before.
        machine::setDosLastError(0);
        EXPECT_FALSE(test.call()) << test.what;
        EXPECT_EQ(machine::dosLastError(), test.code) << test.what;
    }
    EXPECT_EQ(contentOf("READONLY.DAT"), "x");
}

// A name DOS never allows refuses every call with 3 (path not found) before
// the host is looked at, so nothing is created and a host entry of that name
// (which DOS could not have made) is neither opened nor seen. A wildcard in a
// name to open or create is refused alike; only a search takes a pattern.
TEST_F(DosFilesTest, NamesDosNeverAllowsAreRefusedWithPathNotFound) {
    const std::vector<std::string> refusedNames = {
        "Q:X", "A\"B", "A+B", "A,B", "A;B", "A<B", "A=B", "A>B", "[AB]", "A|B", "A\x01",
    };
    // The names exist on the host, so a call that looked there before checking the name would
    // succeed.
    for (const std::string& name : refusedNames) {
        makeFile(machine::cp437ToUtf8(name), "x");
    }
    fs::create_directory(root / "A:B");
    makeFile("A:B/X", "x");
    // A permitted name that FAMILI? and *.* match and A:B\..\FAMILIE leads to, so those paths are
    // refused for their spelling and not for want of a file.
    makeFile("FAMILIE", "x");
    const std::vector<std::string> hostNames = namesInRoot();

    struct Path {
        std::string dosPath;
        bool aPattern = false; // a valid pattern for a search
    };
    std::vector<Path> paths;
    for (const std::string& name : refusedNames) {
        paths.push_back({"C:\\" + name});
    }
    paths.push_back({"C:\\A:B"});
    paths.push_back({"C:\\A:B\\X"});
    paths.push_back({"C:\\A:B\\..\\FAMILIE"}); // the refused name is taken away again
    // The wildcard is in the directory part, which even a search refuses, so this path is not
    // marked as a pattern.
    paths.push_back({"C:\\*\\X"});
    paths.push_back({"C:\\FAMILI?", true});
    paths.push_back({"C:\\*.*", true});

    machine::DosDirectoryEntry entry;
    const auto opened = [](int handle) { return handle != machine::NO_FILE; };
    struct Call {
        std::string what;
        std::function<bool(const std::string&)> call;
        // True where the last part of the path may hold wildcards. "search in" is not marked: it
        // appends \*.* itself, which makes the given path a directory part.
        bool takesAPattern = false;
    };
    const std::vector<Call> calls = {
        {"open", [&](const std::string& p) { return opened(machine::openFileForReading(p)); }},
        {"open rw", [&](const std::string& p) { return opened(machine::openFileForReadWrite(p)); }},
        {"create", [&](const std::string& p) { return opened(machine::createFileReplacing(p)); }},
        {"copy", [&](const std::string& p) { return opened(machine::createFileCopy(p)); }},
        {"make dir", [&](const std::string& p) { return machine::createDirectory(p); }},
        {"change dir", [&](const std::string& p) { return machine::setCurrentDirectory(p); }},
        {"flush dir", [&](const std::string& p) { return machine::flushDirectory(p); }},
        {"search", [&](const std::string& p) { return machine::findFirstEntry(p, 63, entry); },
         true},
        {"search in",
         [&](const std::string& p) { return machine::findFirstEntry(p + "\\*.*", 63, entry); }},
    };
    for (const Path& path : paths) {
        for (const Call& call : calls) {
            if (path.aPattern && call.takesAPattern) {
                continue;
            }
            machine::setDosLastError(0);
            EXPECT_FALSE(call.call(path.dosPath)) << call.what << " " << path.dosPath;
            EXPECT_EQ(machine::dosLastError(), machine::DOS_PATH_NOT_FOUND)
                << call.what << " " << path.dosPath;
        }
    }
    EXPECT_EQ(namesInRoot(), hostNames);
    EXPECT_EQ(machine::currentDirectory(), "C:\\");

    // The host's entries of such names are invisible to a search.
    ASSERT_TRUE(machine::findFirstEntry("C:\\*.*", 63, entry));
    // In name order A+B and its like would come before FAMILIE if the search saw them.
    EXPECT_EQ(entry.name, "FAMILIE");
    // The pattern would match host names such as A+B and A;B. Being a pattern, it reports no more
    // files instead of file not found.
    EXPECT_FALSE(machine::findFirstEntry("C:\\A?B", 63, entry));
    EXPECT_EQ(machine::dosLastError(), machine::DOS_NO_MORE_FILES);
}

// A directory without search permission refuses access (5) to what lies in
// it instead of seeming to hold nothing (2, 3). Root may search any
// directory, so the calls run as an unprivileged user.
TEST_F(DosFilesTest, UnsearchableDirectoryRefusesAccess) {
    fs::create_directories(root / "PRIVAT" / "INNEN");
    makeFile("PRIVAT/FAMILIE.ADR", "x");
    // Taken away only after the contents are made, since making them needs search permission.
    fs::permissions(root / "PRIVAT", fs::perms::owner_read);
    unprivileged::runCheck(root, [] {
        machine::DosDirectoryEntry entry;
        const auto opened = [](int handle) { return handle != machine::NO_FILE; };
        const std::vector<std::pair<std::string, std::function<bool()>>> calls = {
            {"open file in it",
             [&] { return opened(machine::openFileForReading("C:\\PRIVAT\\FAMILIE.ADR")); }},
            {"create file in it",
             [&] { return opened(machine::createFileReplacing("C:\\PRIVAT\\NEU.ADR")); }},
            {"open file below it",
             [&] { return opened(machine::openFileForReading("C:\\PRIVAT\\INNEN\\X.ADR")); }},
            {"search in it", [&] { return machine::findFirstEntry("C:\\PRIVAT\\*.*", 63, entry); }},
        };
        for (const auto& [what, call] : calls) {
            machine::setDosLastError(0);
            EXPECT_FALSE(call()) << what;
            EXPECT_EQ(machine::dosLastError(), machine::DOS_ACCESS_DENIED) << what;
        }
    });
    // Without search permission an ordinary owner could not empty PRIVAT, so it is given back to
    // let the tree be removed.
    fs::permissions(root / "PRIVAT", fs::perms::owner_all);
}

// The 692 bytes are two records and two bytes. The last read succeeds with a count of 2 instead of
// failing, so the count and not the length of block tells how much is new.
TEST_F(DosFilesTest, ReadsBlocksWithPositionAndSize) {
    const std::string records = std::string(RECORD, 'a') + std::string(RECORD, 'b') + "cc";
    makeFile("familie", records);
    const int handle = machine::openFileForReadWrite("C:\\FAMILIE");
    ASSERT_NE(handle, machine::NO_FILE);
    EXPECT_EQ(machine::fileSize(handle), static_cast<std::int64_t>(records.size()));

    std::string block(RECORD, '\0');
    std::vector<std::size_t> counts;
    std::vector<std::int64_t> positions;
    std::size_t count = 0;
    while (machine::filePosition(handle) < machine::fileSize(handle)) {
        ASSERT_TRUE(machine::readFile(handle, block.data(), RECORD, count));
        counts.push_back(count);
        positions.push_back(machine::filePosition(handle));
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{RECORD, RECORD, 2}));
    EXPECT_EQ(positions, (std::vector<std::int64_t>{345, 690, 692}));
    EXPECT_EQ(block.substr(0, 2), "cc");
    EXPECT_TRUE(machine::closeFile(handle));
}

// A name that differs from a host entry only in case means that entry, which keeps its host
// spelling: familie gets the new bytes but does not become FAMILIE.
TEST_F(DosFilesTest, ReplacingFindsTheEntryApartFromCaseAndNamesNewOnesAsWritten) {
    makeFile("familie", "old");
    EXPECT_TRUE(replaceWith("C:\\FAMILIE", "new"));
    EXPECT_TRUE(replaceWith("C:\\Neu.Dat", "fresh"));
    EXPECT_EQ(namesInRoot(), (std::vector<std::string>{"Neu.Dat", "familie"}));
    EXPECT_EQ(contentOf("familie"), "new");
    EXPECT_EQ(contentOf("Neu.Dat"), "fresh");
}

TEST_F(DosFilesTest, ReplacementAppearsOnlyWhenClosedAndKeepsPermissions) {
    makeFile("FAMILIE", "old");
    // Mode 0640 differs from the 0644 that a common umask gives new files, so permissions that
    // were not carried over would show.
    fs::permissions(root / "FAMILIE",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const int handle = machine::createFileReplacing("C:\\FAMILIE");
    ASSERT_NE(handle, machine::NO_FILE);
    std::size_t written = 0;
    ASSERT_TRUE(machine::writeFile(handle, std::string(2 * RECORD, 'r'), written));
    EXPECT_EQ(written, 2 * RECORD);
    EXPECT_EQ(contentOf("FAMILIE"), "old");
    EXPECT_TRUE(machine::closeFile(handle));
    EXPECT_EQ(contentOf("FAMILIE"), std::string(2 * RECORD, 'r'));
    EXPECT_EQ(fs::status(root / "FAMILIE").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"FAMILIE"});
}

TEST_F(DosFilesTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    makeFile("FAMILIE", "old records");
    const int handle = machine::createFileReplacing("C:\\FAMILIE");
    ASSERT_NE(handle, machine::NO_FILE);
    std::size_t written = 0;
    {
        // The first 345 bytes fit under the limit; the second record would reach 690.
        const FileSizeLimit limit(400);
        EXPECT_TRUE(machine::writeFile(handle, std::string(RECORD, 'r'), written));
        EXPECT_FALSE(machine::writeFile(handle, std::string(RECORD, 'r'), written));
        EXPECT_EQ(machine::dosLastError(), machine::DOS_WRITE_FAULT);
    }
    // Refused although four bytes would fit and the limit object is gone: a failed write stays
    // with the handle, so a file with a gap cannot reach the target.
    EXPECT_FALSE(machine::writeFile(handle, "more", written));
    // Cleared so that the code checked next must come from closeFile, which reports the earlier
    // failure again.
    machine::setDosLastError(0);
    EXPECT_FALSE(machine::closeFile(handle));
    EXPECT_EQ(machine::dosLastError(), machine::DOS_WRITE_FAULT);
    EXPECT_EQ(contentOf("FAMILIE"), "old records");
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"FAMILIE"});
}

// A host file replaced either way takes the new bytes and the old
// permissions, leaves no other name behind, and leaves the old bytes to a
// reader that still has them open; a new file appears as written.
TEST_F(DosFilesTest, HostReplacementsOverOldAndNewFilesLeaveOnlyTheNewBytes) {
    forEachHostReplacement([&](machine::HostReplacement how) {
        fs::permissions(root / "old.adr", fs::perms::owner_read | fs::perms::owner_write);
        // Opened before the replacement, this descriptor stays on the old file. Overwriting in
        // place would show through it; putting a new file under the name does not.
        const int reader = ::open((root / "old.adr").c_str(), O_RDONLY);
        for (const char* name : {"old.adr", "new.adr"}) {
            const int handle = machine::createHostFileReplacing((root / name).string(), how);
            ASSERT_NE(handle, machine::NO_FILE);
            std::size_t written = 0;
            ASSERT_TRUE(machine::writeFile(handle, "new records", written));
            ASSERT_TRUE(machine::closeFile(handle));
            EXPECT_EQ(contentOf(name), "new records") << name;
        }
        EXPECT_EQ(namesInRoot(), (std::vector<std::string>{"new.adr", "old.adr"}));
        EXPECT_EQ(fs::status(root / "old.adr").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        // Old and new contents are both 11 bytes long, so only the text tells them apart. The
        // zeros behind them end the string for the comparison.
        char kept[16] = {};
        EXPECT_EQ(::pread(reader, kept, sizeof kept, 0), 11);
        EXPECT_STREQ(kept, "old records");
        ::close(reader);
    });
}

// A directory put at the target while the replacement is written is refused
// when it would take the directory's place, and stays as it was.
TEST_F(DosFilesTest, AHostReplacementLeavesADirectoryPutAtItsTargetMeanwhile) {
    forEachHostReplacement([&](machine::HostReplacement how) {
        const int handle = machine::createHostFileReplacing((root / "old.adr").string(), how);
        ASSERT_NE(handle, machine::NO_FILE);
        std::size_t written = 0;
        ASSERT_TRUE(machine::writeFile(handle, "new records", written));
        // The target changes between create and close, so a check made only at create time would
        // miss the directory.
        fs::remove(root / "old.adr");
        fs::create_directory(root / "old.adr");
        makeFile("old.adr/inside", "kept");
        EXPECT_FALSE(machine::closeFile(handle));
        // With only the directory left, the failed close has also removed the new file under its
        // temporary name.
        EXPECT_EQ(namesInRoot(), std::vector<std::string>{"old.adr"});
        EXPECT_EQ(contentOf("old.adr/inside"), "kept");
    });
}

// Pieces written gathered give the bytes of the pieces joined, for more
// pieces than one host call takes and with empty pieces among them; a limit
// met halfway fails the write as a plain write fails.
TEST_F(DosFilesTest, GatheredPiecesAreWrittenAsTheirJoinedBytes) {
    std::vector<std::string> texts;
    std::string joined;
    // Every seventh piece, starting with the first, is empty. The other 2142 still exceed the 1024
    // pieces Linux takes in one gathered write, so skipping empty ones does not save the second
    // call.
    for (int i = 0; i < 2500; ++i) {
        texts.push_back(i % 7 == 0 ? "" : std::to_string(i) + ";");
        joined += texts.back();
    }
    // The views point into texts, so they are made once it is complete; a later push_back could
    // move the strings and leave them dangling.
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    int handle = machine::createFileReplacing("C:\\GATHERED");
    ASSERT_NE(handle, machine::NO_FILE);
    std::size_t written = 0;
    ASSERT_TRUE(machine::writeFileGathered(handle, pieces.data(), pieces.size(), written));
    EXPECT_EQ(written, joined.size());
    ASSERT_TRUE(machine::closeFile(handle));
    EXPECT_EQ(contentOf("GATHERED"), joined);

    makeFile("FAMILIE", "old records");
    handle = machine::createFileReplacing("C:\\FAMILIE");
    ASSERT_NE(handle, machine::NO_FILE);
    {
        // The limit falls inside a piece: one-digit numbers give 16 bytes, two-digit ones 231 and
        // the next 38 pieces 152, together 399, so byte 400 is the first of "144;".
        const FileSizeLimit limit(400);
        EXPECT_FALSE(machine::writeFileGathered(handle, pieces.data(), pieces.size(), written));
        EXPECT_EQ(machine::dosLastError(), machine::DOS_WRITE_FAULT);
    }
    EXPECT_FALSE(machine::closeFile(handle));
    EXPECT_EQ(contentOf("FAMILIE"), "old records");
}

// The id of a process that has ended (and been waited for).
pid_t endedProcess() {
    // An ended child keeps its process id until it is waited for and would still seem to exist.
    // The system may hand the id out again later.
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips the exit handlers and does not write the
    // parent's buffered output a second time.
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DosFilesTest, ACompletedReplacementRemovesTheNewFilesOfKilledOnes) {
    const std::string ended = std::to_string(endedProcess());
    const std::string living = std::to_string(::getppid());
    makeFile("FAMILIE", "old");
    // A new file is named after its target, the writer's process id and a number. Only the first
    // two entries meet every condition for removal. The others each miss one: the parent process
    // still lives, notes is no process id, the number is missing, or the target is ANDERE.
    const std::vector<std::string> leftBehind = {
        ".FAMILIE.new-" + ended + "-1",  ".FAMILIE.new-" + ended + "-27",
        ".FAMILIE.new-" + living + "-3", ".FAMILIE.new-notes",
        ".FAMILIE.new-" + ended + "-",   ".ANDERE.new-" + ended + "-1"};
    for (const std::string& name : leftBehind) {
        makeFile(name, "left behind");
    }
    EXPECT_TRUE(replaceWith("C:\\FAMILIE", "new"));
    std::vector<std::string> kept = {".ANDERE.new-" + ended + "-1", ".FAMILIE.new-" + ended + "-",
                                     ".FAMILIE.new-" + living + "-3", ".FAMILIE.new-notes",
                                     "FAMILIE"};
    // Which of the two process ids sorts first is not known beforehand.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesInRoot(), kept);
    EXPECT_EQ(contentOf("FAMILIE"), "new");
}

TEST_F(DosFilesTest, ANewFileStillLockedByItsWriterStays) {
    const std::string ended = std::to_string(endedProcess());
    const std::string name = ".FAMILIE.new-" + ended + "-1";
    makeFile(name, "being written");
    const int held = ::open((root / name).c_str(), O_RDONLY);
    // The lock outweighs the name, which gives an ended process. A flock lock belongs to the open
    // file and not to the process, so it also holds against the calls under test, which run in
    // this same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(replaceWith("C:\\FAMILIE", "new"));
    ::close(held);
    EXPECT_EQ(namesInRoot(), (std::vector<std::string>{name, "FAMILIE"}));
}

TEST_F(DosFilesTest, FileTimeSetBeforeCloseSticksAndSearchReportsIt) {
    // DOS packs a date as years since 1980, month and day, and a time as hours, minutes and
    // seconds in steps of two. The 21 therefore means 42 seconds; an odd second could not come
    // back unchanged.
    const machine::DosFileTime time{static_cast<std::uint16_t>((1994 - 1980) << 9 | 3 << 5 | 17),
                                    static_cast<std::uint16_t>(14 << 11 | 30 << 5 | 21)};
    const int target = machine::createFileReplacing("C:\\SIPPKART.EXE");
    ASSERT_NE(target, machine::NO_FILE);
    std::size_t written = 0;
    // Set ahead of the write, which by itself would move the host's modification time to the
    // present.
    ASSERT_TRUE(machine::setFileTime(target, time));
    ASSERT_TRUE(machine::writeFile(target, "program", written));
    ASSERT_TRUE(machine::closeFile(target));

    const int source = machine::openFileForReading("C:\\sippkart.exe");
    machine::DosFileTime read;
    ASSERT_TRUE(machine::getFileTime(source, read));
    EXPECT_EQ(read, time);
    EXPECT_TRUE(machine::closeFile(source));

    machine::DosDirectoryEntry entry;
    ASSERT_TRUE(machine::findFirstEntry("C:\\*.EXE", 0, entry));
    EXPECT_EQ(entry.name, "SIPPKART.EXE");
    EXPECT_EQ(entry.size, 7);
    EXPECT_EQ(entry.time, time);
}

TEST_F(DosFilesTest, SearchFindsDirectoriesOnlyWhenAskedAndInNameOrder) {
    fs::create_directory(root / "ADRESSEN");
    makeFile("b.txt", "x");
    makeFile("A.TXT", "x");
    machine::DosDirectoryEntry entry;

    // Without the directory attribute even the exact name is not found.
    EXPECT_FALSE(machine::findFirstEntry("C:\\ADRESSEN", 0, entry));
    EXPECT_EQ(machine::dosLastError(), machine::DOS_FILE_NOT_FOUND);
    ASSERT_TRUE(machine::findFirstEntry("C:\\adressen", machine::DOS_ATTRIBUTE_DIRECTORY, entry));
    EXPECT_EQ(entry.name, "ADRESSEN");
    EXPECT_EQ(entry.attributes & machine::DOS_ATTRIBUTE_DIRECTORY,
              machine::DOS_ATTRIBUTE_DIRECTORY);
    // Both files fit the pattern whatever their case. A.TXT was made last, so its first place
    // comes from the name.
    ASSERT_TRUE(machine::findFirstEntry("C:\\*.TXT", 0, entry));
    EXPECT_EQ(entry.name, "A.TXT");
    // ADRESSEN fits this pattern too, but the dot in A.TXT sorts before D.
    ASSERT_TRUE(machine::findFirstEntry("C:\\*.*", 63, entry));
    EXPECT_EQ(entry.name, "A.TXT");
}

TEST_F(DosFilesTest, MakesDirectoriesAndTellsSameEntries) {
    EXPECT_TRUE(machine::createDirectory("C:\\Briefe"));
    EXPECT_TRUE(fs::is_directory(root / "Briefe"));
    // Case, the closing backslash and the step up through .. make no difference: both paths end in
    // the one directory.
    EXPECT_TRUE(machine::sameDirectoryEntry("C:\\BRIEFE\\", "c:\\briefe\\..\\Briefe"));
    EXPECT_FALSE(machine::sameDirectoryEntry("C:\\BRIEFE\\", "C:\\"));
}

} // namespace
