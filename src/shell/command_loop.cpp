/*
 * Waits for one command, carries it out and returns, so a caller has to call dispatchCommand again
 * for each further command. Mouse commands are looked up by place in the icon bar's table, and the
 * hits run the command named there; four keys go straight to the card navigation. Navigation and
 * commands share the card model, whose current card is the one shown. Quitting is a flag that is
 * set here and left for the caller to act on.
 */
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
#include "main_screen/command_reader.h"
#include "main_screen/dialogs.h"
#include "main_screen/icon_bar.h"
#include "main_screen/main_screen.h"
#include "toolkit/mouse.h"

using cards::cardModel;
using cards::RelationKind;
using main_screen::BarCommand;
using main_screen::BarTarget;
using main_screen::CommandCode;

namespace shell {

// Starts false and is set by the quit command; nothing here resets it.
bool quitRequested = false;

namespace {

void saveWithoutPointer() {
    // The pointer is hidden for the whole save and comes back when saveCommand returns, whatever
    // its outcome.
    toolkit::hidePointer();
    file_commands::saveCommand();
    toolkit::showPointer();
}

// Carries out a command of the icon bar.
void runBarCommand(BarCommand command) {
    switch (command) {
    case BarCommand::toggleFilter:
        lists::toggleFilter();
        break;
    case BarCommand::editFilterSettings:
        lists::editFilterSettings();
        break;
    case BarCommand::showAddressList:
        lists::showAddressList();
        break;
    case BarCommand::showBirthdayList:
        lists::showPersonList(cards::ListKind::birthday);
        break;
    case BarCommand::showPhoneList:
        lists::showPersonList(cards::ListKind::phone);
        break;
    case BarCommand::showCalendar:
        lists::showCalendar();
        break;
    case BarCommand::printCurrentCard:
        lists::printCurrentCard();
        break;
    case BarCommand::jumpToPosition:
        jumpToPosition();
        break;
    case BarCommand::showProductInfo:
        main_screen::showProductInfo();
        break;
    case BarCommand::quitProgram:
        // Just sets the flag: the remaining targets of the same click are still tested, and
        // dispatchCommand returns as usual.
        quitRequested = true;
        break;
    case BarCommand::newCardAlone:
        card_commands::newCard(RelationKind::none);
        break;
    case BarCommand::previousCard:
        previousCard();
        break;
    case BarCommand::nextCard:
        nextCard();
        break;
    case BarCommand::lastCard:
        lastCard();
        break;
    case BarCommand::firstCard:
        firstCard();
        break;
    case BarCommand::deleteCard:
        card_commands::deleteCard();
        break;
    case BarCommand::searchCards:
        card_editing::searchCards();
        break;
    case BarCommand::jumpToPartner:
        card_commands::jumpToRelative(RelationKind::partner);
        break;
    case BarCommand::jumpToSibling:
        card_commands::jumpToRelative(RelationKind::sibling);
        break;
    case BarCommand::jumpToChild:
        card_commands::jumpToRelative(RelationKind::child);
        break;
    case BarCommand::jumpToFather:
        card_commands::jumpToRelative(RelationKind::father);
        break;
    case BarCommand::jumpToMother:
        card_commands::jumpToRelative(RelationKind::mother);
        break;
    case BarCommand::newPartner:
        card_commands::newCard(RelationKind::partner);
        break;
    case BarCommand::newSibling:
        card_commands::newCard(RelationKind::sibling);
        break;
    case BarCommand::newChild:
        card_commands::newCard(RelationKind::child);
        break;
    case BarCommand::newFather:
        card_commands::newCard(RelationKind::father);
        break;
    case BarCommand::newMother:
        card_commands::newCard(RelationKind::mother);
        break;
    case BarCommand::editCardField:
        card_editing::editCardField();
        break;
    case BarCommand::loadAddressFile:
        file_commands::loadCommand();
        break;
    case BarCommand::saveAddressFile:
        saveWithoutPointer();
        break;
    // runHits filters this value out before it calls, so the case merely completes the switch.
    case BarCommand::none:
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
    for (const BarTarget& target : main_screen::ICON_BAR) {
        // The member pointer picks which of the target's three commands applies: for a right click
        // target.*action is target.rightClick. A target without a command for this action is
        // skipped before its area is tested.
        if (target.*action != BarCommand::none && toolkit::positionIn(target.area, clicked)) {
            runBarCommand(target.*action);
        }
    }
}

// The precondition of all card navigation: once it holds, the current card may be dereferenced.
// With no card or a single one there is nowhere to go, and the callers do nothing.
bool canNavigate() {
    return cardModel.cardList.count >= 2 && cardModel.cardList.current != nullptr;
}

// The current card has to be set first, because showCard is given no card and draws the current
// one.
void makeCurrentAndShow(cards::CardNode* node) {
    cardModel.cardList.current = node;
    main_screen::showCard(true);
}

} // namespace

void dispatchCommand() {
    // With true the wait also ends when the host asks to quit. That arrives as no command, falls
    // to the default branch and hands control back to the caller. Keys without a case here, such
    // as Enter, end the pass the same way.
    switch (main_screen::readCommandOrHostQuit(true)) {
    case CommandCode::leftClick:
        runHits(&BarTarget::leftClick);
        break;
    case CommandCode::leftHeld:
        // A held button is reported again on each pass, so the command of a held target repeats
        // until the button is released.
        runHits(&BarTarget::leftHeld);
        break;
    case CommandCode::rightClick:
        runHits(&BarTarget::rightClick);
        break;
    case CommandCode::up:
        previousCard();
        break;
    case CommandCode::down:
        nextCard();
        break;
    case CommandCode::home:
        firstCard();
        break;
    case CommandCode::end:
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
    // Already being on the first card skips the redraw and the pause that comes with showing a
    // card.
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
    // The track counts from y 45 over 255 rows. Multiplying before dividing keeps the fraction
    // until the end: for 100 cards, y 172 gives 100 * 127 / 255 = 49, and y 300 gives 100.
    const int n = y > 45 ? count * (y - 45) / 255 : 0;
    // Clicks at the top select card 1, and so does a count of zero.
    if (n < 1) {
        return 1;
    }
    // Below y 300 the formula runs past the end: for 100 cards, y 325 gives 109, which is cut to
    // 100.
    return n > count ? count : n;
}

void jumpToPosition() {
    // Also protects the walk below, which dereferences the first card at once.
    if (!canNavigate()) {
        return;
    }
    const int n = positionForHeight(cardModel.cardList.count, toolkit::mouseY());
    cards::CardNode* node = cardModel.cardList.first;
    // Stops at the first card whose id is at least n, so with ids 1, 2, 5 and n = 3 it lands on 5.
    // The test of next makes the last card the answer when no id reaches n.
    while (node->card.id < n && node->next != nullptr) {
        node = node->next;
    }
    makeCurrentAndShow(node);
}

} // namespace shell
