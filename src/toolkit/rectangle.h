// A rectangle of the 640 x 480 surface: (x1, y1)-(x2, y2), both corners
// included, as every box, dialog and pointer area of the program is given.
#pragma once

namespace toolkit {

struct Rectangle {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The whole surface, the pointer's range outside dialogs.
constexpr Rectangle WHOLE_SCREEN{0, 0, 639, 479};

} // namespace toolkit
