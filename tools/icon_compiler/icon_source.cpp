#include "icon_source.h"

namespace icon_compiler {

namespace {

// The colour of a digit 0-9 or A-F, or -1 for any other character.
int colourOfDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// Stores one row of digits; false with a message when it is not 30 colour digits.
bool parseRow(std::string_view line, std::array<std::uint8_t, ICON_SIZE>& row, std::string& error) {
    if (line.size() != ICON_SIZE) {
        error = "row has " + std::to_string(line.size()) + " colour digits, expected " +
                std::to_string(ICON_SIZE);
        return false;
    }
    for (int column = 0; column < ICON_SIZE; ++column) {
        const int colour = colourOfDigit(line[column]);
        if (colour < 0) {
            error = "character '" + std::string(1, line[column]) + "' in column " +
                    std::to_string(column + 1) + " is not a colour digit 0-9 or A-F";
            return false;
        }
        row[column] = static_cast<std::uint8_t>(colour);
    }
    return true;
}

// The next line of text from position on, without its line end (LF or CR LF).
std::string_view nextLine(std::string_view text, std::size_t& position) {
    const std::size_t end = text.find('\n', position);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(position, stop - position);
    position = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

bool parseIconSource(std::string_view text, IconPixels& pixels, std::string& error) {
    int rows = 0;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::string_view line = nextLine(text, position);
        ++lineNumber;
        if (!line.empty() && line.front() == '#') {
            continue;
        }
        std::string rowError;
        if (rows == ICON_SIZE) {
            rowError = "more than " + std::to_string(ICON_SIZE) + " rows";
        } else if (parseRow(line, pixels.colours[rows], rowError)) {
            ++rows;
            continue;
        }
        error = "line " + std::to_string(lineNumber) + ": " + rowError;
        return false;
    }
    if (rows != ICON_SIZE) {
        error = std::to_string(rows) + " rows, expected " + std::to_string(ICON_SIZE);
        return false;
    }
    return true;
}

} // namespace icon_compiler
