#pragma once
// An empty host directory of its own for a test, removed with everything in
// it when the value goes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

// Where the directory is made: /tmp, or /dev/shm where there is one (flushes
// there cost nothing; the renames that make a save whole are the same).
enum class TemporaryPlace { Disk, MemoryIfPossible };

class TemporaryDirectory {
  public:
    // /tmp/sippkart-<purpose>-XXXXXX. The tests cannot run without it: a
    // directory that cannot be made ends the run with a message.
    explicit TemporaryDirectory(std::string_view purpose,
                                TemporaryPlace place = TemporaryPlace::Disk) {
        if (place == TemporaryPlace::MemoryIfPossible) {
            directory = made("/dev/shm", purpose);
        }
        if (directory.empty()) {
            directory = made("/tmp", purpose);
        }
        if (directory.empty()) {
            std::perror("no temporary directory for the test");
            std::abort();
        }
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return directory; }
    std::string text() const { return directory.string(); }
    // The host path of a name inside the directory.
    std::string pathOf(const std::string& name) const { return (directory / name).string(); }

  private:
    static std::filesystem::path made(std::string_view parent, std::string_view purpose) {
        std::string pattern = std::string(parent) + "/sippkart-" + std::string(purpose) + "-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                  : std::filesystem::path();
    }

    std::filesystem::path directory;
};
