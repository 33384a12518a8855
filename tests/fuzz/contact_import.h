#pragma once
// The converter's import of one contact file as WANDLER.EXE runs it: a byte
// order mark skipped, the text checked, the cards read, built into a card
// list and written out again in every format (which reads the rebuilt
// relations back). Shared by the vCard and the CSV fuzz targets.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cards/card_list.h"
#include "converter/card_building.h"
#include "converter/csv_table.h"
#include "converter/diagnostics.h"
#include "converter/exported_cards.h"
#include "converter/gedcom_writer.h"
#include "converter/imported_card.h"
#include "converter/text_input.h"
#include "converter/vcard_writer.h"

namespace fuzz {

// Reads the text's cards into imported; false after an error.
using ContactReader = bool (*)(std::string_view text,
                               std::vector<converter::ImportedCard>& imported,
                               converter::Diagnostics& diagnostics);

inline void importContacts(const std::uint8_t* data, std::size_t size, ContactReader read) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (!converter::findTextFault(text).reason.empty()) {
        return;
    }
    std::vector<converter::ImportedCard> imported;
    converter::Diagnostics diagnostics;
    if (!read(text, imported, diagnostics)) {
        return;
    }
    cards::CardList cards;
    for (const bool keepCase : {false, true}) {
        cards::clearCards(cards);
        if (!converter::appendImportedCards(imported, converter::BuildOptions{keepCase}, cards,
                                            diagnostics)) {
            continue;
        }
        const auto exported = converter::exportedCardsOf(cards, {"fuzz.adr", 0}, diagnostics);
        converter::vcardsOf(exported, converter::VcardVersion::V3);
        converter::vcardsOf(exported, converter::VcardVersion::V4);
        converter::csvOf(exported, ',');
        converter::gedcomOf(exported);
    }
    cards::clearCards(cards);
}

} // namespace fuzz
