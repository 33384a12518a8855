// Manuals from other machines: any bytes read as the manual, then shown in
// the viewer and scrolled past both ends, on the headless machine.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "backends/headless/headless_host.h"
#include "common/palette.h"
#include "fuzz/fuzz_drive.h"
#include "installer/installer_screen.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/manual_file.h"
#include "installer/manual_viewer.h"
#include "installer/menu.h"
#include "machine/keyboard_buffer.h"

namespace {

// Scrolling steps in each direction: past both ends, but never so many that
// a long input spends its time on keys alone.
constexpr std::size_t STEP_LIMIT = 400;

void scriptScrolling(std::size_t lines) {
    const std::size_t steps = std::min(lines + 3, STEP_LIMIT);
    for (std::size_t i = 0; i < steps; ++i) {
        headless::scriptExtendedKey(machine::SCAN_DOWN);
    }
    for (std::size_t i = 0; i < steps; ++i) {
        headless::scriptExtendedKey(machine::SCAN_UP);
    }
    headless::scriptExtendedKey(machine::SCAN_PAGE_DOWN);
    headless::scriptKey('x');
    headless::scriptExtendedKey(machine::SCAN_DOWN);
    headless::scriptKey(27);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeDriveFile("SIPPKART.DOC", {reinterpret_cast<const char*>(data), size});
    static const bool prepared = [] {
        fuzz::driveDirectory();
        installer::installerState.sourcePath = "C:\\";
        common::setPaletteColour(4, 0, 0, 34);
        installer::drawInstallerScreen();
        installer::drawMenu();
        return true;
    }();
    (void)prepared;
    installer::loadManual();
    scriptScrolling(installer::installerState.manualLines.size());
    try {
        installer::showManual();
    } catch (const headless::ScriptExhausted&) {
        // The viewer wanted more keys than scripted: it missed an Esc.
        __builtin_trap();
    }
    return 0;
}
