// The converter as a whole: one command line in, files converted, and what
// the program says (messages for the standard error, text for the standard
// output) and its exit code out.
#pragma once
#include <string>
#include <vector>

namespace converter {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

struct RunResult {
    int exitCode = EXIT_DONE;
    // Lines for the standard error, without line ends.
    std::vector<std::string> messages;
    // Help or version text for the standard output (converted data goes to
    // the standard output directly).
    std::string text;
};

// Runs the converter on the arguments after the program's name; programName
// names it in usage messages.
RunResult runConverter(const std::vector<std::string>& arguments, const std::string& programName);

} // namespace converter
