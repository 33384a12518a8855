/*
 * Fills lines greedily: the notice is cut into words at blanks, and a word joins the current line
 * while it and one blank still fit, else it starts the next line. Widths are counted in UTF-8
 * characters, not bytes, so umlauts do not make a line break early.
 */
#include "backends/terminal/too_small_notice.h"

#include <algorithm>

namespace terminal {
namespace {

// The characters of a UTF-8 text: every byte that does not continue one.
int widthOf(std::string_view text) {
    int width = 0;
    for (const char byte : text) {
        // Continuation bytes look like 10xxxxxx: an O umlaut is 0xC3 0x96, and only the first byte
        // counts.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++width;
        }
    }
    return width;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further blank, find gives npos and the text's size ends the last word. Blanks
        // in a row give end == start and no word.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

} // namespace

std::vector<std::string> tooSmallNoticeLines(std::string_view notice, int width, int height) {
    std::vector<std::string> lines;
    if (height < 1) {
        return lines;
    }
    std::string line;
    int lineWidth = 0;
    for (const std::string_view word : wordsOf(notice)) {
        const int wordWidth = widthOf(word);
        if (wordWidth > width) {
            break;
        }
        if (line.empty()) {
            line = word;
            lineWidth = wordWidth;
        } else if (lineWidth + 1 + wordWidth <= width) {
            line.append(" ").append(word);
            // The 1 is the blank: words of 4 and 5 characters fill a width of 10 exactly.
            lineWidth += 1 + wordWidth;
        } else {
            lines.push_back(line);
            if (static_cast<int>(lines.size()) == height) {
                return lines;
            }
            line = word;
            lineWidth = wordWidth;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace terminal
