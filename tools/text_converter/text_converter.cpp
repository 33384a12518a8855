// text_converter SOURCE OUTPUT
// Converts a UTF-8 document source into the code page 437 file that ships.
// Writes nothing and exits with 1 when the source does not convert.
#include "text_conversion.h"
#include "tool_files.h"

#include <iostream>
#include <string>

using tool_files::readWholeFile;
using tool_files::writeWholeFile;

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
        return 1;
    }
    return 0;
}
