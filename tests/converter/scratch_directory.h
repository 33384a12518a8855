#pragma once
// An empty temporary directory for one test's files, removed after the test,
// with its files named relative to it, and the converter run on them.
#include <string>
#include <vector>

#include "converter/conversions.h"

#include "support/host_files.h"
#include "support/temporary_directory.h"

class ScratchDirectory {
  protected:
    std::string path(const std::string& name) const { return scratch.pathOf(name); }
    void write(const std::string& name, const std::string& bytes) const {
        writeHostFile(path(name), bytes);
    }
    std::string read(const std::string& name) const { return fileBytes(path(name)); }
    // The converter on the arguments, "@name" standing for the path of a
    // file in the directory.
    converter::RunResult run(std::vector<std::string> arguments) const {
        for (std::string& argument : arguments) {
            if (argument.starts_with("@")) {
                argument = path(argument.substr(1));
            }
        }
        return converter::runConverter(arguments, "WANDLER.EXE");
    }

    const TemporaryDirectory scratch{"converter"};
    const std::string directory = scratch.text();
};
