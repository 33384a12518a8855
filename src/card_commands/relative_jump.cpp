// Following a relation button to the relative.
#include "card_commands/card_commands.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "screen/main_screen.h"

void jumpToRelative(RelationKind kind) {
    CardNode* const current = cardModel.cardList.current;
    if (kind < PARTNER || kind > MOTHER || current == nullptr || cardModel.cardList.count < 2 ||
        !current->card.hasRelation(kind)) {
        return;
    }
    CardNode* const relative = findCard(cardModel.cardList, current->card.relation(kind));
    if (relative != nullptr) {
        cardModel.cardList.current = relative;
    }
    showCard(true);
}
