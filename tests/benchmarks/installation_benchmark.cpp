// Copying the program files as the installer does (16 KB blocks into a new
// file renamed into place, date and time kept, the progress bar drawn, the
// drive flushed at the end), beside cp of the same files. The installer's waits of 1000 and 500 ms
// after a missing file pass in the headless machine's virtual time, so they are not in the figures.
// The files come from the distribution directory named by SIPPKART_DIST_DIR (default build/dist).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/headless/headless_host.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/program_installation.h"
#include "machine/drives.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

std::string distributionDirectory() {
    const char* setting = std::getenv("SIPPKART_DIST_DIR");
    return fs::absolute(setting != nullptr ? setting : "build/dist").string();
}

std::string targetDirectory() {
    static const TemporaryDirectory directory{"install-benchmark"};
    fs::create_directories(directory.path() / "ADRESSEN");
    return directory.text();
}

// The installer's files that exist in the distribution directory.
std::string shippedFiles() {
    std::string files;
    for (const installer::InstallSlot& slot : installer::installFileList) {
        const fs::path path = fs::path(distributionDirectory()) / slot.sourceName;
        if (!slot.sourceName.empty() && fs::exists(path)) {
            files += " " + path.string();
        }
    }
    return files;
}

std::int64_t shippedBytes() {
    std::int64_t bytes = 0;
    for (const installer::InstallSlot& slot : installer::installFileList) {
        const fs::path path = fs::path(distributionDirectory()) / slot.sourceName;
        if (!slot.sourceName.empty() && fs::exists(path)) {
            bytes += static_cast<std::int64_t>(fs::file_size(path));
        }
    }
    return bytes;
}

void BM_InstallerCopiesTheProgramFiles(benchmark::State& state) {
    headless::installHeadless();
    machine::configureDrives("A=" + distributionDirectory() + ",C=" + targetDirectory(), "");
    installer::installerState.sourcePath = "A:\\";
    installer::installerState.targetPath = "C:\\ADRESSEN\\";
    for (auto _ : state) {
        installer::installerState.progressCells = 0;
        installer::copyProgramFiles();
    }
    state.SetBytesProcessed(state.iterations() * shippedBytes());
}

void BM_CpCopiesTheSameFiles(benchmark::State& state) {
    const std::string command = "cp -p" + shippedFiles() + " " + targetDirectory() + "/ADRESSEN/";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * shippedBytes());
}

BENCHMARK(BM_InstallerCopiesTheProgramFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpCopiesTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
