#pragma once
// A host file's bytes read or written whole, as the tests set up and check the
// files the programs read and write.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The whole file at once (the robustness tests read files of 34.5 MB); empty
// for a file that cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Makes or replaces the file with exactly these bytes.
inline void writeHostFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
