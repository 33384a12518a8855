// Cards from vCard 2.1, 3.0 and 4.0 files: one
// ImportedCard per BEGIN:VCARD … END:VCARD, with its UID as key and its
// RELATED properties as links. The mapping is the README's.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "converter/diagnostics.h"
#include "converter/imported_card.h"
#include "converter/text_input.h"

namespace converter {

// Gives the cards of text (checked for binary data) to sink one by one. The
// value of each property a card takes is decoded (quoted-printable) and read
// in the character set its CHARSET parameter names, or else in charset. An
// error (a vCard without END, a line that is no content line, text outside a
// vCard, a value that is no UTF-8 text) goes to diagnostics with its line and
// makes the result false.
bool readVcards(std::string_view text, const std::string& fileName, const CardSink& sink,
                Diagnostics& diagnostics, Charset charset = Charset::UTF8);
// The same, appending the cards to cards.
bool readVcards(std::string_view text, const std::string& fileName,
                std::vector<ImportedCard>& cards, Diagnostics& diagnostics,
                Charset charset = Charset::UTF8);

} // namespace converter
