/*
 * Passes the program's pointer requests on to the mouse driver and keeps no state of its own. A
 * hit test runs from pointerIn through pointerPosition, which takes one position, to positionIn,
 * which compares it with an area. Visibility, range and release counts are held by the driver, so
 * they outlast each call.
 */
#include "toolkit/mouse.h"

#include "machine/host.h"
#include "machine/mouse_driver.h"
#include "machine/text_console.h"

namespace toolkit {

bool mouseInstalled() {
    // Asking is a driver reset, not a plain query.
    return machine::mouseReset();
}

void requireMouse() {
    if (machine::mouseReset()) {
        return;
    }
    machine::endTextLine();
    machine::writeConsoleText("Maustreiber nicht geladen! Programm abgebrochen\x07");
    machine::endTextLine();
    machine::currentHost().keepTextScreen(machine::textConsole());
    machine::endProgram(1);
}

void showPointer() {
    machine::mouseShowPointer();
}
void hidePointer() {
    machine::mouseHidePointer();
}
std::uint8_t mouseButtons() {
    return machine::mouseButtonBits();
}
int mouseX() {
    return machine::mousePositionX();
}
int mouseY() {
    return machine::mousePositionY();
}

void limitPointer(const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    machine::mouseSetHorizontalRange(x1, x2);
    machine::mouseSetVerticalRange(y1, y2);
}

PointerPosition pointerPosition() {
    const int x = machine::mousePositionX();
    return {x, machine::mouseDriver().y};
}

bool positionIn(const Rectangle& area, PointerPosition position) {
    const auto [x1, y1, x2, y2] = area;
    // A negative coordinate turns into a large one, -1 into 65535, and so falls outside an area
    // such as 0..639.
    const auto x = static_cast<std::uint16_t>(position.x);
    const auto y = static_cast<std::uint16_t>(position.y);
    return static_cast<std::uint16_t>(x1) <= x && x <= static_cast<std::uint16_t>(x2) &&
           static_cast<std::uint16_t>(y1) <= y && y <= static_cast<std::uint16_t>(y2);
}

bool pointerIn(const Rectangle& area) {
    return positionIn(area, pointerPosition());
}

std::uint8_t buttonReleases(int button) {
    return static_cast<std::uint8_t>(machine::mouseTakeReleases(button) & 0xFF);
}

} // namespace toolkit
