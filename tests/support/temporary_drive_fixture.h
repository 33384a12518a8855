#pragma once
// A test on a fresh headless machine whose drive C: is an empty temporary
// directory, removed after the test, with the files on it read and written by
// their host names.
#include <string>

#include "machine/drives.h"
#include "support/headless_fixture.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"

class TemporaryDriveTest : public HeadlessTest {
  protected:
    const TemporaryDirectory drive{"test"};
    const std::string driveDirectory = drive.text();

    void SetUp() override {
        HeadlessTest::SetUp();
        machine::configureDrives("C=" + driveDirectory, "");
    }

    std::string hostPath(const std::string& name) const { return drive.pathOf(name); }
    std::string fileBytes(const std::string& name) const { return ::fileBytes(hostPath(name)); }
    void writeHostFile(const std::string& name, const std::string& bytes) const {
        ::writeHostFile(hostPath(name), bytes);
    }
};
