#pragma once
// Whole-file reading and writing for the build tools.
#include <filesystem>
#include <string>

namespace tool_files {

// The file's bytes in text; false when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::string& text);

// Writes bytes to path through a temporary file beside it, so that a failed
// write leaves no partial output; makes the parent folders first. On failure
// prints the reason, naming the file, to standard error and returns false.
bool writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace tool_files
