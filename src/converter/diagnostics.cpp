/*
 * Messages are built as place, severity and text and appended to the caller's Diagnostics in call
 * order; an error also sets failed, which nothing here clears again.
 */
#include "converter/diagnostics.h"

namespace converter {
namespace {

constexpr std::size_t QUOTED_LIMIT = 40;

std::string placeText(const SourcePlace& place) {
    std::string text = place.file;
    if (place.line > 0) {
        text += ":" + std::to_string(place.line);
    }
    return text;
}

bool isContinuationByte(char c) {
    // The top two bits of a continuation byte are 10: of Ü (C3 9C) only 9C matches.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void warn(Diagnostics& diagnostics, const SourcePlace& place, std::string_view text) {
    diagnostics.messages.push_back(placeText(place) + ": warning: " + std::string(text));
}

void fail(Diagnostics& diagnostics, const SourcePlace& place, std::string_view text) {
    diagnostics.messages.push_back(placeText(place) + ": error: " + std::string(text));
    diagnostics.failed = true;
}

std::string quotedForMessage(std::string_view utf8) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Counting only the bytes that begin a character keeps the cut from splitting one: 40
        // characters pass whole, a 41st is replaced by the ellipsis.
        if (!isContinuationByte(utf8[i]) && ++characters > QUOTED_LIMIT) {
            shown += "\u2026";
            break;
        }
        const char c = utf8[i];
        shown += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    }
    return "\"" + shown + "\"";
}

} // namespace converter
