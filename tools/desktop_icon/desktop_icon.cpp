// desktop_icon SOURCE EMBEDDED_SOURCE SIZE=PNG...
// Makes the program's desktop icon from one readable icon source: PNG files
// of the sizes given (for the desktop entry) and a C++ source that embeds the
// 64 x 64 picture as the window's icon (sdl::WINDOW_ICON_PIXELS). Writes every
// file through a temporary one; exits with 1 when anything fails.
#include "icon_picture.h"
#include "icon_source.h"
#include "png_file.h"
#include "tool_files.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tool_files::readWholeFile;
using tool_files::writeWholeFile;

constexpr int EMBEDDED_SIZE = 64;

std::string embeddedSource(const std::vector<std::uint32_t>& pixels) {
    std::string text = "// Made by the desktop icon tool from the program's icon source.\n"
                       "#include \"backends/sdl/window_icon.h\"\n\n"
                       "namespace sdl {\n\n"
                       "const std::uint32_t WINDOW_ICON_PIXELS[WINDOW_ICON_SIZE * "
                       "WINDOW_ICON_SIZE] = {\n";
    char number[16];
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::snprintf(number, sizeof number, "0x%08Xu,", pixels[i]);
        text += (i % 8 == 0 ? "    " : " ") + std::string(number) + (i % 8 == 7 ? "\n" : "");
    }
    return text + "};\n\n} // namespace sdl\n";
}

// One SIZE=PATH argument: the PNG of that size written to PATH.
bool writePng(const icon_compiler::IconPixels& icon, const std::string& argument) {
    const std::size_t equals = argument.find('=');
    int size = 0;
    if (equals == std::string::npos ||
        std::from_chars(argument.data(), argument.data() + equals, size).ec != std::errc{} ||
        size < 1 || size > 1024) {
        std::cerr << argument << ": expected SIZE=PATH with a size of 1..1024\n";
        return false;
    }
    const std::vector<std::uint32_t> picture = desktop_icon::iconPicture(icon, size);
    return writeWholeFile(argument.substr(equals + 1),
                          desktop_icon::encodePng(size, size, picture));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: desktop_icon SOURCE EMBEDDED_SOURCE SIZE=PNG...\n";
        return 2;
    }
    std::string text;
    icon_compiler::IconPixels icon;
    std::string error;
    if (!readWholeFile(argv[1], text)) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    if (!icon_compiler::parseIconSource(text, icon, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    bool written =
        writeWholeFile(argv[2], embeddedSource(desktop_icon::iconPicture(icon, EMBEDDED_SIZE)));
    for (int i = 3; i < argc; ++i) {
        written = writePng(icon, argv[i]) && written;
    }
    return written ? 0 : 1;
}
