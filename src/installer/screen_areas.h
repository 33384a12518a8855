// The fixed areas of the installer's 80 x 25 screen, as console windows of
// screen cells (columns 1..80, rows 1..25, corners included).
#pragma once

namespace installer {

struct TextArea {
    int left = 1;
    int top = 1;
    int right = 80;
    int bottom = 25;
};

constexpr TextArea WHOLE_SCREEN{1, 1, 80, 25};
constexpr TextArea SHADOW_AREA{10, 6, 66, 20};
constexpr TextArea PANEL_AREA{12, 5, 68, 19};
// Inside the panel's double frame: the menu and the dialogs work here.
constexpr TextArea INNER_AREA{14, 8, 66, 16};
constexpr TextArea MENU_AREA{27, 10, 53, 15};
// The installer's status row, the last row of the inner area.
constexpr TextArea MESSAGE_ROW{16, 16, 64, 16};

// Makes the area the console's window (the cursor goes to its first cell).
void useTextArea(const TextArea& area);

} // namespace installer
