#pragma once
// Cards from vCard 3.0 and 4.0 files (and 2.1 without quoted-printable): one
// ImportedCard per BEGIN:VCARD … END:VCARD, with its UID as key and its
// RELATED properties as links. The mapping is the README's.
#include <string>
#include <string_view>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/imported_card.h"

namespace converter {

// Gives the cards of text (UTF-8, already checked) to sink one by one. An
// error (a vCard without END, a line that is no content line, text outside a
// vCard) goes to diagnostics with its line and makes the result false.
bool readVcards(std::string_view text, const std::string& fileName, const CardSink& sink,
                Diagnostics& diagnostics);
// The same, appending the cards to cards.
bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics);

} // namespace converter
