// The converter's messages: warnings and errors, each naming the file and the
// line or card it concerns ("contacts.vcf:12: warning: ..."). UTF-8 texts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace converter {

// A place in an input or output file; line 0 names the whole file.
struct SourcePlace {
    std::string file;
    int line = 0;
};

struct Diagnostics {
    std::vector<std::string> messages;
    bool failed = false;
};

void warn(Diagnostics& diagnostics, const SourcePlace& place, std::string_view text);
// An error: the conversion writes nothing.
void fail(Diagnostics& diagnostics, const SourcePlace& place, std::string_view text);

// A text for a message, cut to a readable length ("…" marks the cut) and with
// line breaks shown as blanks.
std::string quotedForMessage(std::string_view utf8);

} // namespace converter
