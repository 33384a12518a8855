// icon_compiler OUTPUT SOURCE...
// Compiles readable icon sources into the program's icon file, one record per
// source in the order given; a source's file name without its extension is the
// icon's name. Writes nothing and exits with 1 when any source is malformed.
#include "icon_record.h"
#include "icon_source.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using icon_compiler::IconRecord;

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

// Reads, parses and encodes one source; false after printing the reason.
bool compileSource(const std::filesystem::path& path, IconRecord& record) {
    std::string text;
    if (!readWholeFile(path, text)) {
        std::cerr << path.string() << ": cannot be read\n";
        return false;
    }
    icon_compiler::IconPixels pixels;
    std::string error;
    if (!icon_compiler::parseIconSource(text, pixels, error) ||
        !icon_compiler::encodeIconRecord(path.stem().string(), pixels, record, error)) {
        std::cerr << path.string() << ": " << error << "\n";
        return false;
    }
    return true;
}

// Writes all records through a temporary file, so a failed write leaves no
// partial icon file behind.
bool writeIconFile(const std::filesystem::path& output, const std::vector<IconRecord>& records) {
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const IconRecord& record : records) {
            out.write(reinterpret_cast<const char*>(record.data()), record.size());
        }
        out.close();
        if (!out) {
            std::cerr << temporary.string() << ": cannot be written\n";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, output, failure);
    if (failure) {
        std::cerr << output.string() << ": cannot be replaced: " << failure.message() << "\n";
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icon_compiler OUTPUT SOURCE...\n";
        return 2;
    }
    std::vector<IconRecord> records;
    std::set<std::string> names;
    bool allCompiled = true;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        IconRecord record{};
        if (!compileSource(source, record)) {
            allCompiled = false;
            continue;
        }
        if (!names.insert(source.stem().string()).second) {
            std::cerr << source.string() << ": icon name given twice\n";
            allCompiled = false;
        }
        records.push_back(record);
    }
    if (!allCompiled || !writeIconFile(argv[1], records)) {
        return 1;
    }
    return 0;
}
