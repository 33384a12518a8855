/*
 * Passes an area's inclusive corners to the console as its window.
 */
#include "installer/screen_areas.h"

#include "machine/text_console.h"

namespace installer {

void useTextArea(const TextArea& area) {
    machine::setTextWindow(area.left, area.top, area.right, area.bottom);
}

} // namespace installer
