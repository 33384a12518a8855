// The delete command behind the KLO icon.
#include "cards/card_commands.h"
#include "cards/card_deletion.h"
#include "cards/card_model_state.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "toolkit/mouse.h"

void deleteCard() {
    hidePointer();
    if (cardModel.cardList.current == nullptr) {
        showPointer();
        return;
    }
    if (askYesNo("DATENSATZ L\x99"
                 "SCHEN")) {
        removeCard(cardModel.cardList, cardModel.cardList.current);
    }
    // The current card is tested again because the branch above may have removed it. A refused
    // question comes here too and has the card redrawn.
    if (cardModel.cardList.current != nullptr) {
        showCard(false);
    } else {
        drawEmptyForm();
    }
    showPointer();
}
