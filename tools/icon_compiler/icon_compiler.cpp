// icon_compiler OUTPUT SOURCE...
// Compiles readable icon sources into the program's icon file, one record per
// source in the order given; a source's file name without its extension is the
// icon's name. Writes nothing and exits with 1 when any source is malformed.
#include "icon_record.h"
#include "icon_source.h"
#include "tool_files.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tool_files::readWholeFile;
using tool_files::writeWholeFile;

using icon_compiler::IconRecord;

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

// The records one after another, as the icon file holds them.
std::string fileBytes(const std::vector<IconRecord>& records) {
    std::string bytes;
    for (const IconRecord& record : records) {
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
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
    if (!allCompiled || !writeWholeFile(argv[1], fileBytes(records))) {
        return 1;
    }
    return 0;
}
