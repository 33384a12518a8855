// WANDLER.EXE, the converter between address files and vCard, CSV and
// GEDCOM: a command-line program on the machine's files alone.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "converter/conversions.h"
#include "machine/dos_files.h"

namespace {

std::string programNameOf(const char* path) {
    const std::string name = path != nullptr ? path : "WANDLER.EXE";
    return name.substr(name.rfind('/') + 1);
}

// The message of endOutOfMemory, made at start while memory is there.
std::string outOfMemoryMessage;

// A refused allocation ends the conversion as a failure that says so, instead
// of an abort; an output file is only replaced once it is whole.
[[noreturn]] void endOutOfMemory() {
    const ssize_t written =
        ::write(STDERR_FILENO, outOfMemoryMessage.data(), outOfMemoryMessage.size());
    static_cast<void>(written);
    std::_Exit(converter::EXIT_FAILED);
}

} // namespace

int main(int argc, char** argv) {
    machine::failWritesBeyondSizeLimit();
    const std::string programName = programNameOf(argc > 0 ? argv[0] : nullptr);
    outOfMemoryMessage = programName + ": error: out of memory\n";
    std::set_new_handler(endOutOfMemory);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const converter::RunResult result = converter::runConverter(arguments, programName);
    for (const std::string& message : result.messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    std::FILE* textStream = result.exitCode == converter::EXIT_USAGE ? stderr : stdout;
    std::fputs(result.text.c_str(), textStream);
    const bool flushed = std::fflush(stdout) == 0;
    // Closed now rather than once the process's memory is given back: a
    // program that reads the output through a pipe goes on at once.
    ::close(STDOUT_FILENO);
    return flushed ? result.exitCode : converter::EXIT_FAILED;
}
