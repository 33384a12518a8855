// Icon files from other machines: any bytes loaded as the icon file, then
// every icon the program draws by name, the first record's own name, and a
// picture at the screen's edges, on the headless machine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_drive.h"
#include "toolkit/graphics_services.h"
#include "toolkit/icons.h"

using toolkit::drawIcon;

namespace {

constexpr std::string_view DRAWN_NAMES[] = {
    "SWITCH", "FILTER", "LIST", "BOX",   "PHONE", "KALENDER", "INFO",        "DRUCKER",
    "END",    "NEU",    "LEFT", "RIGHT", "STOP",  "START",    "KLO",         "SEARCH",
    "UP",     "DOWN",   "OK",   "DISK",  "",      "SIPPKART", "NO-NAME-HERE"};

// The name the first record gives itself (length byte and up to 8 bytes).
std::string firstRecordName(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const std::size_t length = data[0] < 8 ? data[0] : 8;
    return {reinterpret_cast<const char*>(data) + 1, size > length ? length : size - 1};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeDriveFile("SIPPKART.ICN", {reinterpret_cast<const char*>(data), size});
    static const bool opened = toolkit::openGraphicsSurface();
    (void)opened;
    toolkit::loadIcons("C:\\SIPPKART.ICN");
    for (const std::string_view name : DRAWN_NAMES) {
        drawIcon(name, 555, 35);
    }
    const std::string own = firstRecordName(data, size);
    drawIcon(own, 0, 0);
    drawIcon(own, 620, 460);
    drawIcon(own, -20, -20);
    return 0;
}
