// The notice that stands in for the screen while the terminal is smaller than
// the 80 x 25 grid, laid out for the terminal's size.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The notice (UTF-8, words between blanks) in lines of at most `width`
// characters: on one line where it fits, else broken at blanks. A word wider
// than the terminal ends the notice before it, and so does the last row, so
// that no word is ever split or shown in part. At most `height` lines.
std::vector<std::string> tooSmallNoticeLines(std::string_view notice, int width, int height);

} // namespace terminal
