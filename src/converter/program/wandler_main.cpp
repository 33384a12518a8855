// WANDLER.EXE, the converter between address files and vCard, CSV and
// GEDCOM: a command-line program on the machine's files alone.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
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
std::atomic<bool> endingOutOfMemory{false};

// A refused allocation ends the conversion as a failure that says so, instead
// of an abort; an output file is only replaced once it is whole. Parts that
// run out of memory side by side give one message: the first ends the
// program, the others wait for that.
[[noreturn]] void endOutOfMemory() {
    if (endingOutOfMemory.exchange(true)) {
        for (;;) {
            ::pause();
        }
    }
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
    // The heaps grow in steps of 8 MiB instead of a page: the converter's
    // parts allocate side by side, and every step of a thread's heap is a
    // system call that holds up the page faults of all threads.
    mallopt(M_TOP_PAD, 8 << 20);
    // Large blocks (the inputs' copies, the room reserved for what an input
    // adds) come from the heaps too, instead of mappings of their own: each
    // mapping made or given back stops the other threads' page faults, and
    // giving one back interrupts every processor the threads ran on.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const converter::RunResult result =
        converter::runConverter(arguments, programName, converter::Teardown::LEAVE_TO_PROCESS_END);
    for (const std::string& message : result.messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    std::FILE* textStream = result.exitCode == converter::EXIT_USAGE ? stderr : stdout;
    std::fputs(result.text.c_str(), textStream);
    return std::fflush(stdout) == 0 ? result.exitCode : converter::EXIT_FAILED;
}
