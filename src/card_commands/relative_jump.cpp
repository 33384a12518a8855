// Following a relation button to the relative.
#include "card_commands/card_commands.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "main_screen/main_screen.h"

namespace card_commands {

// Takes the id from the current card's slot for the kind, searches the list for it and moves the
// shared current pointer there. The tests run left to right, so the null test guards the slot
// access. An id that no card holds leaves current alone, yet the card is redrawn.
void jumpToRelative(cards::RelationKind kind) {
    cards::CardNode* const current = cards::cardModel.cardList.current;
    if (kind < cards::RelationKind::partner || kind > cards::RelationKind::mother ||
        current == nullptr || cards::cardModel.cardList.count < 2 ||
        !current->card.hasRelation(kind)) {
        return;
    }
    cards::CardNode* const relative =
        cards::findCard(cards::cardModel.cardList, current->card.relation(kind));
    if (relative != nullptr) {
        cards::cardModel.cardList.current = relative;
    }
    main_screen::showCard(true);
}

} // namespace card_commands
