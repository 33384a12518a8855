/*
 * Checks the DOS-style file services and their German error messages against real directories. The
 * fixture maps drive C: to a temporary directory, so a test can prepare files through
 * std::filesystem and then address them by DOS paths. A failing service leaves an error code
 * behind, and DosErrorText turns the latest one into text, so it has to be read before another
 * service call. The printer test stands apart and needs no drive.
 */
#include "common/dos_services.h"

#include "machine/dos_errors.h"
#include "machine/drives.h"
#include "machine/printer.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using common::directoryExists;
using common::DosErrorText;

namespace {

namespace fs = std::filesystem;

TEST(DosErrorText, GivesTheMessageOfTheLastErrorsLowByte) {
    struct Case {
        int code = 0;
        std::string text;
    };
    // Codes without a message of their own, here 0, 1 and 31, give the general error. 0x102 has
    // the low byte 2 and so gives the message of code 2. The literal with \x99 is split because a
    // hex escape takes in every hex digit that follows, and the F of FFNET is one.
    const std::vector<Case> cases = {
        {2, "FEHLER: DATEI NICHT GEFUNDEN"},
        {3, "FEHLER: PFAD NICHT GEFUNDEN"},
        {4, "FEHLER: ZUVIELE DATEIEN GE\x99"
            "FFNET"},
        {5, "FEHLER: ZUGRIFF VERWEIGERT"},
        {11, "FEHLER: FALSCHES FORMAT"},
        {13, "FEHLER: FALSCHE DATEN"},
        {15, "FEHLER: UNBEKANNTES LAUFWERK"},
        {16, "FEHLER: VERZEICHNIS DARF NICHT ENTFERNT WERDEN"},
        {18, "FEHLER: KEINE WEITEREN DATEIEN"},
        {19, "FEHLER: MEDIUM SCHREIBGESCH\x9A"
             "TZT"},
        {21, "FEHLER: GER\x8E"
             "T NICHT BEREIT"},
        {23, "FEHLER: CRC"},
        {24, "FEHLER: FALSCHE DATENL\x8E"
             "NGE"},
        {27, "FEHLER: SEKTOR NICHT GEFUNDEN"},
        {29, "FEHLER: SCHREIBFEHLER"},
        {30, "FEHLER: LESEFEHLER"},
        {34, "FEHLER: DISKETTENWECHSEL"},
        {35, "FEHLER: FCB NICHT VERF\x9A"
             "GBAR"},
        {80, "FEHLER: DATEI EXISTIERT BEREITS"},
        {82, "FEHLER: VERZEICHNIS KANN NICHT ERSTELLT WERDEN"},
        {1, "FEHLER: ALLGEMEINER FEHLER"},
        {0, "FEHLER: ALLGEMEINER FEHLER"},
        {31, "FEHLER: ALLGEMEINER FEHLER"},
        {0x102, "FEHLER: DATEI NICHT GEFUNDEN"},
    };
    for (const Case& test : cases) {
        machine::setDosLastError(test.code);
        EXPECT_EQ(DosErrorText(), test.text) << test.code;
    }
}

// Drive C: on a fresh directory under /tmp.
class DosServicesTest : public ::testing::Test {
  protected:
    // Has to stay declared before root, because members are initialised in the order of
    // declaration and root is taken from this one.
    const TemporaryDirectory temporary{"services"};
    const fs::path root = temporary.path();

    void SetUp() override { machine::configureDrives("C=" + root.string(), ""); }
};

TEST_F(DosServicesTest, DirectoryExistsAlsoForAnEmptyDriveRoot) {
    EXPECT_TRUE(directoryExists("C:\\"));
    fs::create_directory(root / "ADRESSEN");
    std::ofstream(root / "FILE") << "x";
    EXPECT_TRUE(directoryExists("C:\\"));
    // The name was created in capitals, so the lookup must ignore case.
    EXPECT_TRUE(directoryExists("C:\\adressen\\"));
    EXPECT_FALSE(directoryExists("C:\\FILE\\"));
    EXPECT_FALSE(directoryExists("C:\\NOPE\\"));
    // No directory was configured for Q:, so even its root does not exist.
    EXPECT_FALSE(directoryExists("Q:\\"));
}

TEST_F(DosServicesTest, FailedSearchInAMissingDirectoryReportsPathNotFound) {
    // The directory itself is missing, which gives the path error; below, the directory exists and
    // only the entry is missing, which gives the file error.
    EXPECT_FALSE(common::pathExists("C:\\NOPE\\FAMILIE", 63));
    EXPECT_EQ(DosErrorText(), "FEHLER: PFAD NICHT GEFUNDEN");
    EXPECT_FALSE(common::pathExists("C:\\FAMILIE", 63));
    EXPECT_EQ(DosErrorText(), "FEHLER: DATEI NICHT GEFUNDEN");
    // The host file has a lower-case name and must still be found under the DOS name in capitals.
    std::ofstream(root / "familie") << "x";
    EXPECT_TRUE(common::pathExists("C:\\FAMILIE", 63));
}

TEST_F(DosServicesTest, MakePathCreatesOnlyTheMissingLevels) {
    fs::create_directory(root / "A");
    std::ofstream(root / "A" / "KEEP") << "x";
    // The existing level A must be passed over, although makeDirectory alone reports an existing
    // entry as an error.
    EXPECT_TRUE(common::makePath("C:\\A\\B\\"));
    EXPECT_TRUE(fs::is_directory(root / "A" / "B"));
    EXPECT_TRUE(fs::exists(root / "A" / "KEEP"));

    EXPECT_TRUE(common::makePath("C:\\ADRESSEN\\BRIEFE\\ALT\\"));
    EXPECT_TRUE(fs::is_directory(root / "ADRESSEN" / "BRIEFE" / "ALT"));
}

TEST_F(DosServicesTest, MakePathFailsAtAFileInTheWay) {
    std::ofstream(root / "A") << "x";
    // A is a regular file, so no level can be made below it. The call must stop there with the
    // message of code 80 and leave the file as it is.
    EXPECT_FALSE(common::makePath("C:\\A\\B\\"));
    EXPECT_EQ(DosErrorText(), "FEHLER: DATEI EXISTIERT BEREITS");
    EXPECT_TRUE(fs::is_regular_file(root / "A"));
}

TEST_F(DosServicesTest, MakeDirectoryReportsAnExistingEntry) {
    EXPECT_TRUE(common::makeDirectory("C:\\ADRESSEN"));
    EXPECT_FALSE(common::makeDirectory("C:\\ADRESSEN"));
    EXPECT_EQ(DosErrorText(), "FEHLER: DATEI EXISTIERT BEREITS");
}

TEST(PrinterReady, FollowsThePrinter) {
    machine::usePrinterCapture(true);
    EXPECT_TRUE(common::printerReady());
    // Turning the capture off last also keeps it from staying on for later tests.
    machine::usePrinterCapture(false);
    EXPECT_FALSE(common::printerReady());
}

} // namespace
