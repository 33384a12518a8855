#pragma once
// An empty temporary directory for one test's files, removed after the test,
// with its files named relative to it.
#include <string>

#include "support/host_files.h"
#include "support/temporary_directory.h"

class ScratchDirectory {
  protected:
    std::string path(const std::string& name) const { return scratch.pathOf(name); }
    void write(const std::string& name, const std::string& bytes) const {
        writeHostFile(path(name), bytes);
    }
    std::string read(const std::string& name) const { return fileBytes(path(name)); }

    const TemporaryDirectory scratch{"converter"};
    const std::string directory = scratch.text();
};
