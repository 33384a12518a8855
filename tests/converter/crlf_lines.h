#pragma once
// The lines of CR LF-ended output, without their line ends.
#include <string>
#include <vector>

inline std::vector<std::string> crlfLinesOf(const std::string& out) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find("\r\n", start);
        lines.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
