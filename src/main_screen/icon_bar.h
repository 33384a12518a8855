// The one description of the icon bar and the relation buttons, with the other
// places of the main screen that a click acts on (the card area and the
// position bar): what each looks like, where it is, its hover help and what a
// left click, a held left button and a right click on it do. Drawing, hover
// help and the command dispatcher all read it.
#pragma once
#include <array>

#include "toolkit/rectangle.h"

namespace main_screen {

// The commands of the main screen; the command dispatcher carries them out.
enum class BarCommand {
    none = 0,
    toggleFilter,
    editFilterSettings,
    showAddressList,
    showBirthdayList,
    showPhoneList,
    jumpToPosition,
    showCalendar,
    showProductInfo,
    printCurrentCard,
    quitProgram,
    newCardAlone,
    previousCard,
    nextCard,
    lastCard,
    firstCard,
    deleteCard,
    searchCards,
    jumpToPartner,
    jumpToSibling,
    jumpToChild,
    jumpToFather,
    jumpToMother,
    newPartner,
    newSibling,
    newChild,
    newFather,
    newMother,
    editCardField,
    loadAddressFile,
    saveAddressFile,
};

// How a target is drawn with the icon bar: an icon of the icon file with its
// frame at the area's top left, a raised button with its caption, or nothing
// (the card area and the position bar are drawn with the rest of the screen).
enum class BarLook { none, icon, button };

struct BarTarget {
    // The icon's name in the icon file, or the button's caption.
    const char* name = "";
    BarLook look = BarLook::none;
    toolkit::Rectangle area;
    // Shown in the status line while the pointer rests on the target; none
    // for a null text.
    const char* helpText = nullptr;
    BarCommand leftClick = BarCommand::none;
    BarCommand leftHeld = BarCommand::none;
    BarCommand rightClick = BarCommand::none;
};

constexpr int BAR_TARGET_COUNT = 27;

// In the order in which a click tests the targets: every target that the
// pointer was in when the dispatch of the click began runs its command.
extern const std::array<BarTarget, BAR_TARGET_COUNT> ICON_BAR;

} // namespace main_screen
