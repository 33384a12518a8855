// The one description of the icon bar and the relation buttons, with the other
// places of the main screen that a click acts on (the card area and the
// position bar): what each looks like, where it is, its hover help and what a
// left click, a held left button and a right click on it do. Drawing, hover
// help and the command dispatcher all read it.
#pragma once
#include <array>

#include "toolkit/rectangle.h"

// The commands of the main screen; the command dispatcher carries them out.
enum BarCommand : int {
    NO_BAR_COMMAND = 0,
    TOGGLE_FILTER,
    EDIT_FILTER_SETTINGS,
    SHOW_ADDRESS_LIST,
    SHOW_BIRTHDAY_LIST,
    SHOW_PHONE_LIST,
    JUMP_TO_POSITION,
    SHOW_CALENDAR,
    SHOW_PRODUCT_INFO,
    PRINT_CURRENT_CARD,
    QUIT_PROGRAM,
    NEW_CARD_ALONE,
    PREVIOUS_CARD,
    NEXT_CARD,
    LAST_CARD,
    FIRST_CARD,
    DELETE_CARD,
    SEARCH_CARDS,
    JUMP_TO_PARTNER,
    JUMP_TO_SIBLING,
    JUMP_TO_CHILD,
    JUMP_TO_FATHER,
    JUMP_TO_MOTHER,
    NEW_PARTNER,
    NEW_SIBLING,
    NEW_CHILD,
    NEW_FATHER,
    NEW_MOTHER,
    EDIT_CARD_FIELD,
    LOAD_ADDRESS_FILE,
    SAVE_ADDRESS_FILE,
};

// How a target is drawn with the icon bar: an icon of the icon file with its
// frame at the area's top left, a raised button with its caption, or nothing
// (the card area and the position bar are drawn with the rest of the screen).
enum BarLook : int { LOOK_NONE = 0, LOOK_ICON, LOOK_BUTTON };

struct BarTarget {
    // The icon's name in the icon file, or the button's caption.
    const char* name = "";
    BarLook look = LOOK_NONE;
    toolkit::Rectangle area;
    // Shown in the status line while the pointer rests on the target; none
    // for a null text.
    const char* helpText = nullptr;
    BarCommand leftClick = NO_BAR_COMMAND;
    BarCommand leftHeld = NO_BAR_COMMAND;
    BarCommand rightClick = NO_BAR_COMMAND;
};

constexpr int BAR_TARGET_COUNT = 27;

// In the order in which a click tests the targets: every target that the
// pointer was in when the dispatch of the click began runs its command.
extern const std::array<BarTarget, BAR_TARGET_COUNT> ICON_BAR;
