/*
 * Reads text through a block buffer held in each TextFile. fill loads the next block when the
 * current one is used up, and peek turns the end of the data into the Ctrl+Z mark on which the
 * other functions build. A Ctrl+Z byte in the data looks the same and is not passed over, so the
 * text ends there.
 */
#include "machine/text_files.h"

namespace machine {
namespace {

constexpr std::size_t READ_BLOCK_SIZE = 4096;
constexpr char END_OF_TEXT = 26; // Ctrl+Z
constexpr char CARRIAGE_RETURN = '\r';
constexpr char LINE_FEED = '\n';

// Makes the next byte available; false when the file has none left.
bool fill(TextFile& file) {
    if (file.position < file.buffer.size()) {
        return true;
    }
    if (file.drained) {
        return false;
    }
    file.buffer.resize(READ_BLOCK_SIZE);
    file.position = 0;
    std::size_t bytesRead = 0;
    // A failed read counts as the end of the file, and drained prevents further attempts.
    if (!readFile(file.handle, file.buffer.data(), file.buffer.size(), bytesRead) ||
        bytesRead == 0) {
        file.drained = true;
    }
    file.buffer.resize(bytesRead);
    return bytesRead > 0;
}

// The next byte, left unread; END_OF_TEXT at the end of the file.
char peek(TextFile& file) {
    return fill(file) ? file.buffer[file.position] : END_OF_TEXT;
}

bool lineEnd(char character) {
    return character == CARRIAGE_RETURN || character == LINE_FEED;
}

} // namespace

bool openTextFile(TextFile& file, std::string_view dosPath) {
    file = TextFile{};
    file.handle = openFileForReading(dosPath);
    return file.handle != NO_FILE;
}

bool endOfTextFile(TextFile& file) {
    return peek(file) == END_OF_TEXT;
}

bool endOfTextLine(TextFile& file) {
    const char next = peek(file);
    return next == END_OF_TEXT || lineEnd(next);
}

std::uint8_t readTextCharacter(TextFile& file) {
    // A line end is not consumed: reads keep returning 0 until skipTextLine moves on. The test has
    // also filled the buffer for the access below.
    if (endOfTextLine(file)) {
        return 0;
    }
    return static_cast<std::uint8_t>(file.buffer[file.position++]);
}

void skipTextLine(TextFile& file) {
    while (!endOfTextLine(file)) {
        ++file.position;
    }
    const char end = peek(file);
    if (!lineEnd(end)) {
        return;
    }
    ++file.position;
    // CR LF counts as one line end, even when the LF begins the next block, because peek loads it.
    if (end == CARRIAGE_RETURN && peek(file) == LINE_FEED) {
        ++file.position;
    }
}

void closeTextFile(TextFile& file) {
    if (file.handle != NO_FILE) {
        closeFile(file.handle);
    }
    file = TextFile{};
}

} // namespace machine
