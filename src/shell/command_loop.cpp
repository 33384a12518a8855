#include "shell/command_loop.h"

#include "card_commands/card_commands.h"
#include "card_editing/card_editing.h"
#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "file_commands/save_and_load_commands.h"
#include "lists/address_list.h"
#include "lists/calendar.h"
#include "lists/card_printing.h"
#include "lists/filter_dialog.h"
#include "lists/person_list.h"
#include "screen/command_reader.h"
#include "screen/dialogs.h"
#include "screen/icon_bar.h"
#include "screen/main_screen.h"
#include "toolkit/mouse.h"

using cards::cardModel;
using cards::RelationKind;

bool quitRequested = false;

namespace {

void saveWithoutPointer() {
    toolkit::hidePointer();
    saveCommand();
    toolkit::showPointer();
}

// Carries out a command of the icon bar.
void runBarCommand(BarCommand command) {
    switch (command) {
    case TOGGLE_FILTER:
        toggleFilter();
        break;
    case EDIT_FILTER_SETTINGS:
        editFilterSettings();
        break;
    case SHOW_ADDRESS_LIST:
        showAddressList();
        break;
    case SHOW_BIRTHDAY_LIST:
        showPersonList(cards::ListKind::birthday);
        break;
    case SHOW_PHONE_LIST:
        showPersonList(cards::ListKind::phone);
        break;
    case SHOW_CALENDAR:
        showCalendar();
        break;
    case PRINT_CURRENT_CARD:
        printCurrentCard();
        break;
    case JUMP_TO_POSITION:
        jumpToPosition();
        break;
    case SHOW_PRODUCT_INFO:
        showProductInfo();
        break;
    case QUIT_PROGRAM:
        quitRequested = true;
        break;
    case NEW_CARD_ALONE:
        newCard(RelationKind::none);
        break;
    case PREVIOUS_CARD:
        previousCard();
        break;
    case NEXT_CARD:
        nextCard();
        break;
    case LAST_CARD:
        lastCard();
        break;
    case FIRST_CARD:
        firstCard();
        break;
    case DELETE_CARD:
        deleteCard();
        break;
    case SEARCH_CARDS:
        searchCards();
        break;
    case JUMP_TO_PARTNER:
        jumpToRelative(RelationKind::partner);
        break;
    case JUMP_TO_SIBLING:
        jumpToRelative(RelationKind::sibling);
        break;
    case JUMP_TO_CHILD:
        jumpToRelative(RelationKind::child);
        break;
    case JUMP_TO_FATHER:
        jumpToRelative(RelationKind::father);
        break;
    case JUMP_TO_MOTHER:
        jumpToRelative(RelationKind::mother);
        break;
    case NEW_PARTNER:
        newCard(RelationKind::partner);
        break;
    case NEW_SIBLING:
        newCard(RelationKind::sibling);
        break;
    case NEW_CHILD:
        newCard(RelationKind::child);
        break;
    case NEW_FATHER:
        newCard(RelationKind::father);
        break;
    case NEW_MOTHER:
        newCard(RelationKind::mother);
        break;
    case EDIT_CARD_FIELD:
        editCardField();
        break;
    case LOAD_ADDRESS_FILE:
        loadCommand();
        break;
    case SAVE_ADDRESS_FILE:
        saveWithoutPointer();
        break;
    case NO_BAR_COMMAND:
        break;
    }
}

// Every target of the icon bar is tested in table order and every hit runs
// its command. All are tested against one reading of the pointer's place,
// taken before the first command runs: a command may open a window in which
// the pointer moves on, and the targets after it must not take the pointer's
// new place for a click there.
void runHits(BarCommand BarTarget::*action) {
    const toolkit::PointerPosition clicked = toolkit::pointerPosition();
    for (const BarTarget& target : ICON_BAR) {
        if (target.*action != NO_BAR_COMMAND && toolkit::positionIn(target.area, clicked)) {
            runBarCommand(target.*action);
        }
    }
}

bool canNavigate() {
    return cardModel.cardList.count >= 2 && cardModel.cardList.current != nullptr;
}

void makeCurrentAndShow(cards::CardNode* node) {
    cardModel.cardList.current = node;
    showCard(true);
}

} // namespace

void dispatchCommand() {
    switch (readCommandOrHostQuit(true)) {
    case MOUSE_LEFT_CLICK:
        runHits(&BarTarget::leftClick);
        break;
    case MOUSE_LEFT_HELD:
        runHits(&BarTarget::leftHeld);
        break;
    case MOUSE_RIGHT_CLICK:
        runHits(&BarTarget::rightClick);
        break;
    case KEY_UP:
        previousCard();
        break;
    case KEY_DOWN:
        nextCard();
        break;
    case KEY_HOME:
        firstCard();
        break;
    case KEY_END:
        lastCard();
        break;
    default:
        break;
    }
}

void previousCard() {
    if (canNavigate() && cardModel.cardList.current->previous != nullptr) {
        makeCurrentAndShow(cardModel.cardList.current->previous);
    }
}

void nextCard() {
    if (canNavigate() && cardModel.cardList.current->next != nullptr) {
        makeCurrentAndShow(cardModel.cardList.current->next);
    }
}

void firstCard() {
    if (canNavigate() && cardModel.cardList.current != cardModel.cardList.first) {
        makeCurrentAndShow(cardModel.cardList.first);
    }
}

void lastCard() {
    if (canNavigate() && cardModel.cardList.current != cardModel.cardList.last) {
        makeCurrentAndShow(cardModel.cardList.last);
    }
}

int positionForHeight(int count, int y) {
    const int n = y > 45 ? count * (y - 45) / 255 : 0;
    if (n < 1) {
        return 1;
    }
    return n > count ? count : n;
}

void jumpToPosition() {
    if (!canNavigate()) {
        return;
    }
    const int n = positionForHeight(cardModel.cardList.count, toolkit::mouseY());
    cards::CardNode* node = cardModel.cardList.first;
    while (node->card.id < n && node->next != nullptr) {
        node = node->next;
    }
    makeCurrentAndShow(node);
}
