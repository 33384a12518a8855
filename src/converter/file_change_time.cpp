/*
 * Asks fstat about the standard input or stat about a path, and falls back to the present time
 * when that call fails.
 */
#include "converter/file_change_time.h"

#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

#include "converter/host_files.h"

namespace converter {

std::int64_t lastChangeOf(const std::string& path) {
    struct stat status {};
    const int result =
        path == STANDARD_STREAM ? fstat(STDIN_FILENO, &status) : stat(path.c_str(), &status);
    if (result != 0) {
        return static_cast<std::int64_t>(std::time(nullptr));
    }
    return static_cast<std::int64_t>(status.st_mtime);
}

} // namespace converter
