// text_converter SOURCE OUTPUT
// Converts a UTF-8 document source into the code page 437 file that ships.
// Writes nothing and exits with 1 when the source does not convert.
#include "text_conversion.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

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

// Writes through a temporary file, so a failed write leaves no partial output.
bool writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: text_converter SOURCE OUTPUT\n";
        return 2;
    }
    std::string source;
    if (!readWholeFile(argv[1], source)) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string shipped;
    std::string error;
    if (!text_converter::convertToCp437(source, shipped, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (!writeWholeFile(argv[2], shipped)) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
