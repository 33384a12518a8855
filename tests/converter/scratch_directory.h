/*
 * Gives a fixture that derives from it a directory under /tmp and helpers to name, write and read
 * files there; the constructor makes it, and the destructor deletes it with its contents.
 */
#pragma once
// An empty temporary directory for one test's files, removed after the test.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

class ScratchDirectory {
  protected:
    ScratchDirectory() {
        // mkdtemp writes the unique name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/sippkart-converter-XXXXXX";
        directory = mkdtemp(pattern);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(directory); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string path(const std::string& name) const { return directory + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A file that does not exist reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string directory;
};
