// Following a relation button to the relative.
#include "card_commands/card_commands.h"
#include "cards/card_list.h"
#include "screen/main_screen.h"

void jumpToRelative(RelationKind kind) {
    CardNode* const current = cardList.current;
    if (kind < PARTNER || kind > MOTHER || current == nullptr || cardList.count < 2 ||
        !current->card.hasRelation(kind)) {
        return;
    }
    CardNode* const relative = findCard(cardList, current->card.relation(kind));
    if (relative != nullptr) {
        cardList.current = relative;
    }
    showCard(true);
}
