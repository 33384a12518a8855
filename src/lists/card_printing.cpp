#include "lists/card_printing.h"

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/dos_services.h"
#include "lists/list_printing.h"
#include "lists/list_rows.h"
#include "main_screen/dialogs.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace lists {

namespace {

// The question first, then the printer, then the cards: with no card and no
// ready printer the printer's message is the one shown.
void askAndPrintCurrentCard() {
    if (!main_screen::askYesNo("KARTENDRUCK STARTEN")) {
        return;
    }
    if (!common::printerReady()) {
        widgets::showStatus("FEHLER: DRUCKER NICHT BEREIT");
        return;
    }
    if (cards::cardModel.cardList.count <= 0 || cards::cardModel.cardList.current == nullptr) {
        widgets::showStatus("FEHLER: KEINE DATEN");
        return;
    }
    for (const common::Text& line : cardPrintLines(cards::cardModel.cardList.current->card)) {
        printLine(line);
    }
}

} // namespace

void printCurrentCard() {
    toolkit::hidePointer();
    askAndPrintCurrentCard();
    toolkit::showPointer();
}

} // namespace lists
