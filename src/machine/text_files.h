// Text files read character by character, as DOS programs read them: a test
// for the end of the line, a test for the end of the file and a skip to the
// next line. A line ends with CR LF, LF or CR; a Ctrl+Z ends the text, as DOS
// editors marked the end of a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/dos_files.h"

namespace machine {

struct TextFile {
    int handle = NO_FILE;
    std::string buffer;
    std::size_t position = 0;
    // No more bytes come from the file (its end, or a read that failed).
    bool drained = false;
};

// Opens an existing file for reading; false, with the DOS error set, when it
// cannot be opened.
bool openTextFile(TextFile& file, std::string_view dosPath);

// True when no character is left: the file's end or a Ctrl+Z. A read that
// fails ends the text as well (the DOS error tells why).
bool endOfTextFile(TextFile& file);

// True at the end of a line or of the file.
bool endOfTextLine(TextFile& file);

// The next character of the line; 0, with nothing taken, at the end of a line
// or of the file.
std::uint8_t readTextCharacter(TextFile& file);

// Skips the rest of the line and its line end.
void skipTextLine(TextFile& file);

void closeTextFile(TextFile& file);

} // namespace machine
