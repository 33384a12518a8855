/*
 * Moves whole files in binary mode, so line ends pass through unchanged. Writing goes to a
 * temporary file beside the target, which is then renamed over it, so a failed write leaves an
 * existing target as it was.
 */
#include "tool_files.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace tool_files {

bool readWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return !in.bad();
}

bool writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code failure;
    if (path.has_parent_path()) {
        // An error here is not reported at once; a missing directory shows when the temporary file
        // cannot be opened.
        std::filesystem::create_directories(path.parent_path(), failure);
    }
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test below also catches late write errors.
        out.close();
        if (!out) {
            std::cerr << temporary.string() << ": cannot be written\n";
            std::filesystem::remove(temporary, failure);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::cerr << path.string() << ": cannot be replaced: " << failure.message() << "\n";
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

} // namespace tool_files
