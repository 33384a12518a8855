#pragma once
// Drive C: of the fuzz targets: one temporary host directory per process, made
// on the first call (with the headless machine installed) and removed at
// exit. Each input becomes a file in it. It lies in /dev/shm where there is
// one, so that the flushes of a save cost nothing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "backends/headless/headless_host.h"
#include "machine/drives.h"

namespace fuzz {

inline std::string& driveDirectoryText() {
    static std::string directory;
    return directory;
}

inline void removeDrive() {
    std::error_code ignored;
    std::filesystem::remove_all(driveDirectoryText(), ignored);
}

// The host directory of drive C:, the headless machine installed and C:
// mapped onto it at the first call.
inline const std::string& driveDirectory() {
    std::string& directory = driveDirectoryText();
    if (directory.empty()) {
        char inMemory[] = "/dev/shm/sippkart-fuzz-XXXXXX";
        char onDisk[] = "/tmp/sippkart-fuzz-XXXXXX";
        const char* made = mkdtemp(inMemory);
        directory = made != nullptr ? made : mkdtemp(onDisk);
        std::atexit(removeDrive);
        headless::installHeadless();
        machine::configureDrives("C=" + directory, "");
    }
    return directory;
}

// Writes the bytes as the file of that host name on drive C:.
inline void writeDriveFile(const std::string& name, std::string_view bytes) {
    std::ofstream file(driveDirectory() + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fuzz
