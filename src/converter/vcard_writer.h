// Cards as vCards, one per card in list order, for contacts apps and address
// books. The mapping is the README's (section on the converter).
#pragma once
#include <string>
#include <vector>

#include "converter/exported_cards.h"

namespace converter {

enum class VcardVersion { V3, V4 };

std::string vcardsOf(const std::vector<ExportedCard>& cards, VcardVersion version);

// The vCards of the cards from first to before end, appended to out: pieces
// made apart and put one after the other give the vcardsOf of all.
void appendVcards(std::string& out, const std::vector<ExportedCard>& cards, std::size_t first,
                  std::size_t end, VcardVersion version);

} // namespace converter
