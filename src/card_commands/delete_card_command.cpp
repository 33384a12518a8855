// The delete command behind the KLO icon.
#include "card_commands/card_commands.h"
#include "cards/card_deletion.h"
#include "cards/card_model_state.h"
#include "main_screen/dialogs.h"
#include "main_screen/main_screen.h"
#include "toolkit/mouse.h"

namespace card_commands {

// Removes the current card only after a yes, then redraws the form in either case, since the
// dialog was shown over it. Without a current card nothing is asked or drawn, but the pointer
// hidden at the start is shown again.
void deleteCard() {
    toolkit::hidePointer();
    if (cards::cardModel.cardList.current == nullptr) {
        toolkit::showPointer();
        return;
    }
    if (main_screen::askYesNo("DATENSATZ L\x99"
                              "SCHEN")) {
        cards::removeCard(cards::cardModel.cardList, cards::cardModel.cardList.current);
    }
    main_screen::showCardOrEmptyForm();
    toolkit::showPointer();
}

} // namespace card_commands
