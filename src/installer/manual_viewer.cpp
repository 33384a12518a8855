#include "installer/manual_viewer.h"

#include <algorithm>

#include "installer/installer_screen.h"
#include "installer/installer_state.h"
#include "installer/manual_file.h"
#include "installer/screen_areas.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"

namespace installer {

namespace {

constexpr TextArea KEYS_ROW{1, 25, 80, 25};
constexpr TextArea TEXT_AREA{1, 2, 80, 24};
constexpr int TEXT_ROWS = 23;
constexpr int PAGE_LINES = 22;
constexpr int KEYS_TEXT_COLOUR = 3;
constexpr int KEYS_BACKGROUND = 1;
constexpr int ESCAPE_HINT_COLUMN = 65;
constexpr std::uint8_t ESCAPE_CHARACTER = 27;

// The lines on the window's first row (top) and the page's last one (bottom);
// they always move together.
struct ViewerPage {
    int top = 0;
    int bottom = 0;
};

// Writes a line at the cursor; a full line has wrapped to the next row by
// itself, a shorter one gets a line end.
void writeManualLine(const ManualLine& line) {
    machine::writeConsoleText(std::string_view(line.text).substr(0, line.length));
    if (line.length < MANUAL_LINE_WIDTH) {
        machine::endTextLine();
    }
}

void writeKeyRow() {
    machine::setTextColour(KEYS_TEXT_COLOUR);
    machine::setTextBackground(KEYS_BACKGROUND);
    useTextArea(KEYS_ROW);
    machine::writeConsoleText(" [PFEIL OBEN] & [PFEIL UNTEN] = SCROLLEN");
    machine::goToText(ESCAPE_HINT_COLUMN, 1);
    machine::writeConsoleText("[ESC] = MENUE");
}

// The first page: up to 22 lines from bottom on, which then is the last of them.
void drawPage(ViewerPage& page) {
    const int count = static_cast<int>(installerState.manualLines.size());
    for (int written = 0; written < PAGE_LINES && page.bottom < count; ++written) {
        writeManualLine(installerState.manualLines[page.bottom]);
        ++page.bottom;
    }
    page.bottom = std::max(page.bottom - 1, 0);
}

// Up: the rows move down, the line before the top comes in on the first row.
void scrollUp(ViewerPage& page) {
    if (page.top == 0) {
        return;
    }
    machine::goToText(1, 1);
    machine::insertTextLine();
    --page.top;
    --page.bottom;
    writeManualLine(installerState.manualLines[page.top]);
}

// Down: the line after the bottom is written on the last row, and the line
// end (or a full line's wrap) scrolls the window up by one.
void scrollDown(ViewerPage& page) {
    if (page.bottom + 1 >= static_cast<int>(installerState.manualLines.size())) {
        return;
    }
    machine::goToText(1, TEXT_ROWS);
    ++page.bottom;
    ++page.top;
    writeManualLine(installerState.manualLines[page.bottom]);
}

void viewUntilEscape(ViewerPage& page) {
    bool stop = false;
    while (!stop) {
        machine::setWaitSite("showManual");
        std::uint8_t last = machine::readKey();
        if (last == 0) {
            last = machine::readKey();
            if (last == machine::SCAN_UP) {
                scrollUp(page);
            } else if (last == machine::SCAN_DOWN) {
                scrollDown(page);
            }
        }
        stop = last == ESCAPE_CHARACTER;
    }
}

} // namespace

void showManual() {
    if (!loadManual()) {
        return;
    }
    machine::setScreenName("manual");
    writeKeyRow();
    machine::setTextBackground(7);
    machine::setTextColour(0);
    useTextArea(TEXT_AREA);
    machine::clearTextWindow();
    ViewerPage page;
    drawPage(page);
    viewUntilEscape(page);
    installerState.manualLines.clear();
    drawInstallerScreen();
    drawMenu();
}

} // namespace installer
