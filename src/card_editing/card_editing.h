// Editing a field of the shown card in place, and searching the cards.
#pragma once

namespace card_editing {

void editCardField();
void searchCards();

} // namespace card_editing
