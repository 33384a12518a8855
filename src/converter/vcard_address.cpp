/*
 * Flattens the street, the extended address and the post-office box to one line each, then joins
 * them in that order, testing each longer text at its stored length before taking it.
 */
#include "converter/vcard_address.h"

#include <string_view>

#include "converter/diagnostics.h"
#include "converter/text_input.h"

namespace converter {
namespace {

// The component with its line breaks as ", " and no blanks at its ends.
std::string oneLine(std::string_view text) {
    std::string line;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        // At the last piece end is npos; the huge count that gives is clamped by substr to the
        // rest of the text.
        std::string_view piece = text.substr(start, end - start);
        while (!piece.empty() && piece.front() == ' ') {
            piece.remove_prefix(1);
        }
        while (!piece.empty() && piece.back() == ' ') {
            piece.remove_suffix(1);
        }
        // CR LF leaves an empty piece between its two characters; skipping it keeps one line break
        // from giving two separators.
        if (!piece.empty()) {
            line += (line.empty() ? "" : ", ") + std::string(piece);
        }
        if (end == std::string_view::npos) {
            return line;
        }
        start = end + 1;
    }
}

// Bytes of UTF-8 would count too much: "ü" is two there but one on the card.
std::size_t storedLength(const std::string& utf8) {
    return cardTextOf(utf8, true).text.size();
}

} // namespace

StreetChoice streetOf(const AddressParts& address, std::size_t capacity) {
    StreetChoice choice{oneLine(address.street), {}};
    const std::pair<std::string_view, const std::string*> beside[] = {
        {"extended address", &address.extended}, {"post-office box", &address.postOfficeBox}};
    for (const auto& [what, component] : beside) {
        const std::string part = oneLine(*component);
        if (part.empty()) {
            continue;
        }
        // Taken without a length test, so the result can exceed capacity.
        if (choice.street.empty()) {
            choice.street = part;
        } else if (const std::string joined = choice.street + ", " + part;
                   storedLength(joined) <= capacity) {
            choice.street = joined;
        } else {
            // The loop goes on, so a shorter part may still fit: at capacity 20, "Hauptstr. 5"
            // refuses "Hinterhaus" (23) but takes "PF 12" (18).
            choice.leftOut.push_back(std::string(what) + " " + quotedForMessage(*component));
        }
    }
    return choice;
}

} // namespace converter
