// The SAVE and LOAD commands: the program's card list saved into and loaded
// from an address file of the start directory, with what the user sees of it.
#include "file_commands/save_and_load_commands.h"

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "common/dos_services.h"
#include "common/start_settings.h"
#include "machine/document_name.h"
#include "machine/dos_errors.h"
#include "main_screen/dialogs.h"
#include "main_screen/main_screen.h"
#include "records/address_records.h"
#include "toolkit/drawing.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace file_commands {

namespace {

constexpr int FILE_NAME_LIMIT = 12;
// A directory search for every kind of entry.
constexpr int ANY_ENTRY = 63;
constexpr toolkit::Rectangle FILE_NAME_PANEL{500, 0, 639, 20};

void drawFileNamePanel(std::string_view caption) {
    toolkit::drawBox(toolkit::BoxStyle::raised, 0, 8, FILE_NAME_PANEL, caption);
}

SaveOutcome saveUnderName(const common::Text& name) {
    cards::cardModel.fileName = name;
    int handle = 0;
    if (records::createAddressFile(common::startSettings.startDirectory + name, handle) != 0) {
        widgets::showStatus(common::DosErrorText());
        return SaveOutcome::FAILED;
    }
    drawFileNamePanel(cards::cardModel.fileName);
    widgets::showStatus("BITTE WARTEN: DATEI WIRD GESPEICHERT..");
    if (records::writeCardRecords(handle, cards::cardModel.cardList) != 0) {
        widgets::showStatus(common::DosErrorText());
        return SaveOutcome::FAILED;
    }
    widgets::showStatus("");
    cards::cardModel.cardList.cardsSaved = true;
    machine::setDocumentName(cards::cardModel.fileName);
    return SaveOutcome::SAVED;
}

// A load that failed after reading began: the list is emptied and the form
// shown as for no card; the message tells an invalid file from one too big
// for memory.
void refuseLoadedCards(int error) {
    cards::clearCards(cards::cardModel.cardList);
    widgets::showStatus(records::recordReadErrorText(error));
    drawFileNamePanel("");
    machine::setDocumentName("");
    main_screen::showNoCard();
}

// Loads the named file; false when the load ended with the cards refused.
// A file that cannot be opened leaves the cards, the form and the saved mark
// as they were.
bool loadUnderName(const common::Text& name) {
    cards::cardModel.fileName = name;
    const common::Text path = common::startSettings.startDirectory + name;
    if (!common::pathExists(path, ANY_ENTRY)) {
        widgets::showStatus(common::DosErrorText());
        return true;
    }
    int handle = 0;
    if (records::openAddressFile(path, handle) != 0) {
        widgets::showStatus(common::DosErrorText());
        cards::cardModel.fileName.clear();
        return true;
    }
    cards::clearCards(cards::cardModel.cardList);
    widgets::showStatus("BITTE WARTEN: LADE DATEI");
    drawFileNamePanel(cards::cardModel.fileName);
    machine::setDocumentName(cards::cardModel.fileName);
    if (const int error = records::readCardRecords(handle, cards::cardModel.cardList); error != 0) {
        refuseLoadedCards(error);
        return false;
    }
    widgets::showStatus("");
    cards::cardModel.cardList.current = cards::cardModel.cardList.first;
    // An empty file: the form must not go on showing a card of the old list.
    if (cards::cardModel.cardList.current == nullptr) {
        main_screen::showNoCard();
    }
    return true;
}

} // namespace

SaveOutcome saveCommand() {
    const common::Text name = askFileNameForSave().substr(0, FILE_NAME_LIMIT);
    if (name == common::CANCEL_MARK) {
        cards::cardModel.fileName.clear();
        widgets::showStatus("FUNKTION SPEICHERN ABGEBROCHEN..");
        return SaveOutcome::CANCELLED;
    }
    if (name.empty()) {
        return SaveOutcome::NO_NAME;
    }
    return saveUnderName(name);
}

bool saveWhenAsked() {
    if (!main_screen::askYesNo(cards::cardModel.fileName + " SPEICHERN")) {
        return true;
    }
    switch (saveCommand()) {
    case SaveOutcome::SAVED:
    case SaveOutcome::CANCELLED:
        return true;
    case SaveOutcome::NO_NAME:
        widgets::showStatus("FUNKTION SPEICHERN ABGEBROCHEN..");
        return false;
    case SaveOutcome::FAILED:
        return false;
    }
    return false;
}

void loadCommand() {
    toolkit::hidePointer();
    // A load replaces the cards: unsaved ones that a failed save did not keep
    // stay, and the load is given up.
    if (cards::cardModel.cardList.count > 0 && !cards::cardModel.cardList.cardsSaved &&
        !saveWhenAsked()) {
        toolkit::showPointer();
        return;
    }
    const common::Text name = askFileNameForLoad().substr(0, FILE_NAME_LIMIT);
    if (name == common::CANCEL_MARK) {
        widgets::showStatus("FUNKTION LADEN ABGEBROCHEN..");
    } else if (!name.empty() && !loadUnderName(name)) {
        toolkit::showPointer();
        return;
    }
    if (cards::cardModel.cardList.current != nullptr) {
        main_screen::showCard(false);
    }
    toolkit::showPointer();
}

} // namespace file_commands
