#pragma once
// Drive C: of the fuzz targets: one temporary host directory per process, made
// on the first call (with the headless machine installed) and removed at
// exit. Each input becomes a file in it. It lies in /dev/shm where there is
// one, so that the flushes of a save cost nothing.
#include <string>
#include <string_view>

#include "backends/headless/headless_host.h"
#include "machine/drives.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"

namespace fuzz {

// The host directory of drive C:, the headless machine installed and C:
// mapped onto it at the first call.
inline const std::string& driveDirectory() {
    static const TemporaryDirectory drive{"fuzz", TemporaryPlace::MemoryIfPossible};
    static const std::string directory = [] {
        headless::installHeadless();
        machine::configureDrives("C=" + drive.text(), "");
        return drive.text();
    }();
    return directory;
}

// Writes the bytes as the file of that host name on drive C:.
inline void writeDriveFile(const std::string& name, std::string_view bytes) {
    writeHostFile(driveDirectory() + "/" + name, bytes);
}

} // namespace fuzz
