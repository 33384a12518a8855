#include "shell/command_loop.h"

#include "addressfile/address_file.h"
#include "cards/card_list.h"
#include "cards/relations.h"
#include "editing/card_editing.h"
#include "shell/command_reader.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "toolkit/mouse.h"

bool quitRequested = false;

namespace {

struct PointerTarget {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // None for a command that is not built yet.
    void (*command)() = nullptr;
};

void requestQuit() {
    quitRequested = true;
}
void newCardAlone() {
    newCard(NONE);
}
void jumpToPartner() {
    jumpToRelative(PARTNER);
}
void jumpToSibling() {
    jumpToRelative(SIBLING);
}
void jumpToChild() {
    jumpToRelative(CHILD);
}
void jumpToFather() {
    jumpToRelative(FATHER);
}
void jumpToMother() {
    jumpToRelative(MOTHER);
}
void newPartner() {
    newCard(PARTNER);
}
void newSibling() {
    newCard(SIBLING);
}
void newChild() {
    newCard(CHILD);
}
void newFather() {
    newCard(FATHER);
}
void newMother() {
    newCard(MOTHER);
}
void saveWithoutPointer() {
    hidePointer();
    saveAddressFile();
    showPointer();
}

// Left clicks: every target is tested in this order and every hit runs.
const PointerTarget LEFT_CLICK_TARGETS[] = {
    {590, 345, 620, 375, nullptr}, // SWITCH: toggleFilter (filter)
    {555, 345, 585, 375, nullptr}, // FILTER: editFilterSettings (filter)
    {590, 310, 620, 340, nullptr}, // LIST: showAddressList (address list)
    {555, 240, 585, 270, nullptr}, // BOX: showPersonList LIST_BIRTHDAY (person lists)
    {590, 240, 620, 270, nullptr}, // PHONE: showPersonList LIST_PHONE (person lists)
    {510, 46, 540, 309, jumpToPosition},
    {555, 310, 585, 340, nullptr}, // KALENDER: showCalendar (calendar)
    {555, 415, 585, 445, showProductInfo},
    {555, 275, 585, 305, nullptr}, // DRUCKER: printCurrentCard (card printing)
    {590, 415, 620, 445, requestQuit},
    {555, 205, 585, 235, newCardAlone},
    {555, 35, 585, 65, previousCard},
    {590, 35, 620, 65, nextCard},
    {590, 70, 620, 100, lastCard},
    {555, 70, 585, 100, firstCard},
    {590, 205, 620, 235, deleteCard},
    {590, 275, 620, 305, searchCards},
    {555, 145, 620, 160, jumpToPartner},
    {555, 165, 620, 180, jumpToSibling},
    {555, 185, 620, 200, jumpToChild},
    {555, 105, 620, 120, jumpToFather},
    {555, 125, 620, 140, jumpToMother},
    {555, 380, 585, 410, loadAddressFile},
    {590, 380, 620, 410, saveWithoutPointer},
};

// The arrows of the position bar repeat while the left button is held.
const PointerTarget LEFT_HELD_TARGETS[] = {
    {510, 30, 540, 45, previousCard},
    {510, 310, 540, 325, nextCard},
};

// Right clicks enter data: a field of the card, or a new relative.
const PointerTarget RIGHT_CLICK_TARGETS[] = {
    {10, 30, 500, 325, editCardField}, {555, 145, 620, 160, newPartner},
    {555, 165, 620, 180, newSibling},  {555, 185, 620, 200, newChild},
    {555, 105, 620, 120, newFather},   {555, 125, 620, 140, newMother},
};

// Each target is tested against the pointer position at its own test.
template <std::size_t N> void runHits(const PointerTarget (&targets)[N]) {
    for (const PointerTarget& target : targets) {
        if (pointerIn({target.x1, target.y1, target.x2, target.y2}) && target.command != nullptr) {
            target.command();
        }
    }
}

bool canNavigate() {
    return cardList.count >= 2 && cardList.current != nullptr;
}

void makeCurrentAndShow(CardNode* node) {
    cardList.current = node;
    showCard(true);
}

} // namespace

void dispatchCommand() {
    switch (readCommandOrHostQuit(true)) {
    case MOUSE_LEFT_CLICK:
        runHits(LEFT_CLICK_TARGETS);
        break;
    case MOUSE_LEFT_HELD:
        runHits(LEFT_HELD_TARGETS);
        break;
    case MOUSE_RIGHT_CLICK:
        runHits(RIGHT_CLICK_TARGETS);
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
    if (canNavigate() && cardList.current->previous != nullptr) {
        makeCurrentAndShow(cardList.current->previous);
    }
}

void nextCard() {
    if (canNavigate() && cardList.current->next != nullptr) {
        makeCurrentAndShow(cardList.current->next);
    }
}

void firstCard() {
    if (canNavigate() && cardList.current != cardList.first) {
        makeCurrentAndShow(cardList.first);
    }
}

void lastCard() {
    if (canNavigate() && cardList.current != cardList.last) {
        makeCurrentAndShow(cardList.last);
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
    const int n = positionForHeight(cardList.count, mouseY());
    CardNode* node = cardList.first;
    while (node->card.id < n && node->next != nullptr) {
        node = node->next;
    }
    makeCurrentAndShow(node);
}
