/*
 * Checks how DOS paths reach host directories, using real directories and files made in a
 * temporary place. Each test calls configureDrives first, because the drive table and the current
 * directory belong to the machine and not to the fixture. From there the tests go both ways:
 * locateDosPath turns a DOS path into a host path, and programDirectoryDosPath finds a DOS path
 * for a host directory, assigning a free drive letter when no drive can express it.
 */
#include "machine/drives.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh directory under /tmp, removed with everything in it afterwards.
class DrivesTest : public ::testing::Test {
  protected:
    const TemporaryDirectory temporary{"drives"};
    // Has to stay below temporary: members are initialised in the order of their declaration, and
    // this one reads the other.
    const fs::path base = temporary.path();

    std::string makeDirectory(const std::string& relative) {
        fs::create_directories(base / relative);
        return (base / relative).string();
    }
    // The directory must have been made before, since opening a stream creates the file but no
    // parent directories.
    void makeFile(const std::string& relative) { std::ofstream(base / relative) << "x"; }
};

TEST_F(DrivesTest, MapsDosPathsOntoTheDrivesHostDirectories) {
    const std::string c = makeDirectory("c");
    makeDirectory("c/Adressen");
    makeFile("c/Adressen/Familie.dat");
    makeFile("c/file.txt");
    makeDirectory("c/\xC3\x84rger"); // "Ärger" in UTF-8
    machine::configureDrives("C=" + c + ",D=" + (base / "missing").string(), "");

    struct Case {
        std::string dosPath;
        // 0 for a path that can be located, 15 for a letter without a drive (E), 21 for a drive
        // whose host directory is missing (D), and 3 when a directory on the way is missing, is a
        // file or holds a wildcard.
        int error = 0;
        std::string hostPath; // relative to c
        bool exists = false;
    };
    // Parts that exist take the host's spelling, and a last part that does not exist keeps the
    // typed one: "c:\\adressen\\Neu.Dat" becomes /Adressen/Neu.Dat with error 0 and exists false,
    // as needed for creating a file. Climbing above the root stays in the drive, so ETC is sought
    // inside c and gives 3.
    const std::vector<Case> cases = {
        {"C:\\ADRESSEN\\FAMILIE.DAT", 0, "/Adressen/Familie.dat", true},
        {"c:\\adressen\\Neu.Dat", 0, "/Adressen/Neu.Dat", false},
        {"C:\\..\\..\\FILE.TXT", 0, "/file.txt", true},
        {"C:\\ADRESSEN\\..\\..\\..\\ETC\\PASSWD", 3, "", false},
        {"C:\\\x8ERGER\\X", 0, "/\xC3\x84rger/X", false},
        {"C:\\\x84rger", 0, "/\xC3\x84rger", true},
        {"C:\\", 0, "", true},
        {"E:\\X", 15, "", false},
        {"D:\\X", 21, "", false},
        {"C:\\NOPE\\X", 3, "", false},
        {"C:\\FILE.TXT\\X", 3, "", false},
        {"C:\\ADR*\\FAMILIE.DAT", 3, "", false},
        {"C:\\ADRESSEN\\*.DAT", 3, "", false},
    };
    for (const Case& test : cases) {
        const machine::HostLocation location = machine::locateDosPath(test.dosPath);
        EXPECT_EQ(location.error, test.error) << test.dosPath;
        if (test.error == 0) {
            EXPECT_EQ(location.hostPath, test.hostPath.empty() ? c : c + test.hostPath)
                << test.dosPath;
            EXPECT_EQ(location.exists, test.exists) << test.dosPath;
        }
    }
}

TEST_F(DrivesTest, ParsesTheDrivesSettingIgnoringMalformedEntries) {
    struct Case {
        std::string setting;
        std::string c;
        std::string a;
    };
    // The home directory becomes C only when no entry is usable: "A=/y" leaves C without a root,
    // while a setting of nothing but malformed entries acts like an empty one. Blanks and a
    // closing slash are dropped, and the later of two entries for a letter wins.
    const std::vector<Case> cases = {
        {"", "/home/anna", ""},
        {"C=/x,A=/media/stick", "/x", "/media/stick"},
        {"c=/x/,,a=/y", "/x", "/y"},
        {"A=/y", "", "/y"},
        {"C=relative,Q,CC=/x,=/z", "/home/anna", ""},
        {" C=/x , A=/y ", "/x", "/y"},
        {"C=/x,C=/z", "/z", ""},
    };
    for (const Case& test : cases) {
        machine::configureDrives(test.setting, "/home/anna");
        EXPECT_EQ(machine::driveRoot('C'), test.c) << test.setting;
        EXPECT_EQ(machine::driveRoot('a'), test.a) << test.setting;
    }
}

TEST_F(DrivesTest, ProgramDirectoryIsWrittenInsideItsDriveOrGetsAFreeLetter) {
    const std::string home = makeDirectory("home");
    makeDirectory("home/ADRESSEN");
    const std::string distribution = makeDirectory("dist");
    const std::string other = makeDirectory("other");
    machine::configureDrives("", home);

    EXPECT_EQ(machine::programDirectoryDosPath(home + "/ADRESSEN"), "C:\\ADRESSEN\\");
    EXPECT_EQ(machine::programDirectoryDosPath(home), "C:\\");
    EXPECT_EQ(machine::programDirectoryDosPath(distribution), "A:\\");
    EXPECT_EQ(machine::driveRoot('A'), distribution);
    // Asking again must not use up another letter: the directory is now the root of A and is found
    // there.
    EXPECT_EQ(machine::programDirectoryDosPath(distribution), "A:\\");
    EXPECT_EQ(machine::programDirectoryDosPath(other), "B:\\");
    EXPECT_EQ(machine::locateDosPath("A:\\").hostPath, distribution);
}

TEST_F(DrivesTest, ProgramDirectoryTakesTheDeepestDriveAndAvoidsUnwritablePaths) {
    const std::string home = makeDirectory("home");
    const std::string stick = makeDirectory("home/stick");
    const std::string deep = makeDirectory("home/" + std::string(70, 'x'));
    const std::string foreign = makeDirectory("home/\xE6\x97\xA5"); // a CJK name
    const std::string refused = makeDirectory("home/c++/sippkart"); // + is no DOS name's
    // A and C are taken here, so the free letters handed out below are B, D and E. The stick lies
    // inside both drives, and the deeper root gives the shorter path.
    machine::configureDrives("C=" + home + ",A=" + stick, "");

    EXPECT_EQ(machine::programDirectoryDosPath(stick), "A:\\");
    EXPECT_EQ(machine::programDirectoryDosPath(deep), "B:\\");
    EXPECT_EQ(machine::programDirectoryDosPath(foreign), "D:\\");
    EXPECT_EQ(machine::programDirectoryDosPath(refused), "E:\\");
}

TEST_F(DrivesTest, RelativePathsFollowTheCurrentDirectory) {
    const std::string c = makeDirectory("c");
    makeDirectory("c/ADRESSEN");
    machine::configureDrives("C=" + c, "");
    EXPECT_EQ(machine::currentDirectory(), "C:\\");

    EXPECT_TRUE(machine::setCurrentDirectory("C:\\adressen"));
    // The current directory keeps the spelling it was set with and gains a closing separator; the
    // host's spelling appears only in the host path.
    EXPECT_EQ(machine::currentDirectory(), "C:\\adressen\\");
    EXPECT_EQ(machine::locateDosPath("FAMILIE").hostPath, c + "/ADRESSEN/FAMILIE");
    EXPECT_FALSE(machine::setCurrentDirectory("C:\\NOPE"));
    EXPECT_EQ(machine::currentDirectory(), "C:\\adressen\\");
}

} // namespace
