/*
 * Paints the installer's text screen in layers: background, scattered names, shadow, panel, and
 * then the menu or the contact lines inside the panel. Console output goes to the text area and
 * colours chosen last, so the order of calls matters and helpers such as writePanelRows rely on
 * what their caller has set. drawInstallerScreen leaves the panel empty, so drawMenu has to follow
 * it. drawMenu paints its lines in plain colours, which is why the highlight must be set again
 * after it.
 */
#include "installer/installer_screen.h"

#include "installer/screen_areas.h"
#include "installer/text_line_editor.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/random_numbers.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"

using common::Text;

namespace installer {

namespace {

constexpr int BACKGROUND_COLOUR = 1;
// startInstaller redefines palette colour 4 as a dark blue before the first drawing, so the names
// and the shadow, which share this number, appear in that blue.
constexpr int NAME_COLOUR = 4;
constexpr int SHADOW_COLOUR = 4;
constexpr int PANEL_COLOUR = 7;
constexpr int PANEL_TEXT_COLOUR = 0;
constexpr int CONTACT_COLOUR = 15;
constexpr int SCATTERED_NAMES = 50;
constexpr int NAME_COLUMNS = 70;
constexpr int NAME_ROWS = 24;
constexpr int PANEL_INNER_WIDTH = 55;
constexpr int CONTACT_FIRST_ROW = 3;

// The menu highlight: which cells, and in which attributes.
constexpr int HIGHLIGHT_FIRST_COLUMN = 28;
constexpr int HIGHLIGHT_CELLS = 24;
constexpr int MENU_ROW_OFFSET = 9;
constexpr std::uint8_t PLAIN_ATTRIBUTE = 0x70;
// In a text attribute the low four bits are the text colour, the next three the background and the
// top bit blinking: 0x97 is text 7 on background 1 with blinking.
constexpr std::uint8_t HIGHLIGHT_ATTRIBUTE = 0x97;

// Code page 437 frame characters.
constexpr char LIGHT_TOP_LEFT = '\xDA';
constexpr char LIGHT_TOP_RIGHT = '\xBF';
constexpr char LIGHT_BOTTOM_LEFT = '\xC0';
constexpr char LIGHT_BOTTOM_RIGHT = '\xD9';
constexpr char LIGHT_HORIZONTAL = '\xC4';
constexpr char LIGHT_VERTICAL = '\xB3';
constexpr char DOUBLE_TOP_LEFT = '\xD5';
constexpr char DOUBLE_TOP_RIGHT = '\xB8';
constexpr char DOUBLE_BOTTOM_LEFT = '\xD4';
constexpr char DOUBLE_BOTTOM_RIGHT = '\xBE';
constexpr char DOUBLE_HORIZONTAL = '\xCD';

constexpr const char* INSTALLER_VERSION = "1.73";

// The order must match MenuLine in menu.cpp, which picks the action by number. The texts are
// written without line ends, so their equal length of 27 characters keeps the rows aligned.
const std::array<const char*, MENU_LINES> MENU_TEXTS = {
    "  PROGRAMM  INSTALLIEREN   ", "  DOKUMENTATION ANZEIGEN   ", "  DOKUMENTATION  DRUCKEN   ",
    "  AUTOREN KONTAKTADRESSE   ", "  INSTALLATION   BEENDEN   "};

Text repeated(char character, int count) {
    return Text(static_cast<std::size_t>(count), character);
}

void scatterNames() {
    machine::setTextColour(NAME_COLOUR);
    for (int i = 0; i < SCATTERED_NAMES; ++i) {
        // With randomBelow giving 0 to 69, the ten-character name starts at column 70 at the
        // latest and ends at 79, inside an 80-column row.
        const int column = machine::randomBelow(NAME_COLUMNS) + 1;
        const int row = machine::randomBelow(NAME_ROWS) + 1;
        machine::goToText(column, row);
        machine::writeConsoleText(" SippKart ");
    }
}

// The area and background must be set before the clearing, which uses them. They stay in force
// afterwards for the text the caller writes next.
void fillArea(const TextArea& area, int background, int textColour) {
    useTextArea(area);
    machine::setTextBackground(background);
    machine::setTextColour(textColour);
    machine::clearTextWindow();
}

// The panel's rows, each as wide as the panel, written without line ends; the
// last row leaves the panel's last cell alone, so the panel does not scroll.
void writePanelRows() {
    const Text light = repeated(LIGHT_HORIZONTAL, PANEL_INNER_WIDTH - 2);
    const Text doubled = repeated(DOUBLE_HORIZONTAL, PANEL_INNER_WIDTH);
    const Text vertical(1, LIGHT_VERTICAL);
    // A row has 57 characters, here 1 + 1 + 53 + 1 + 1. The corner is wrapped in a Text because
    // adding a char to a string literal would move a pointer instead of joining text.
    machine::writeConsoleText(" " + Text(1, LIGHT_TOP_LEFT) + light + LIGHT_TOP_RIGHT + " ");
    // The title takes 16 characters, the version 4 and the blanks 33, together 53; a version of
    // another length needs a different number of blanks.
    machine::writeConsoleText(" " + vertical + " I N S T A L L  " + INSTALLER_VERSION +
                              repeated(' ', 33) + vertical + " ");
    machine::writeConsoleText(DOUBLE_TOP_LEFT + doubled + DOUBLE_TOP_RIGHT);
    for (int row = 4; row <= 12; ++row) {
        machine::writeConsoleText(vertical + repeated(' ', PANEL_INNER_WIDTH) + vertical);
    }
    machine::writeConsoleText(DOUBLE_BOTTOM_LEFT + doubled + DOUBLE_BOTTOM_RIGHT);
    machine::writeConsoleText(" " + vertical + " " + NOTICE_LINE + " " + vertical + " ");
    machine::writeConsoleText(" " + Text(1, LIGHT_BOTTOM_LEFT) + light + LIGHT_BOTTOM_RIGHT);
}

} // namespace

// Its 51 characters and the 6 around them fill the 57 of a panel row; another length would shift
// the frame. The header's extern declaration makes this const visible to other units.
const Text NOTICE_LINE = "SippKart: Hilfe im README, Fragen im Issue-Tracker.";

const std::array<Text, 5> CONTACT_LINES = {
    "                 Projekt SippKart   ", "                 Fragen: im README  ",
    "                 und Issue-Tracker  ", "                                    ",
    "                 ohne Post und Tel. "};

void drawInstallerScreen() {
    useTextArea(WHOLE_SCREEN);
    machine::setTextBackground(BACKGROUND_COLOUR);
    machine::clearTextWindow();
    scatterNames();
    useTextArea(SHADOW_AREA);
    machine::setTextBackground(SHADOW_COLOUR);
    machine::clearTextWindow();
    fillArea(PANEL_AREA, PANEL_COLOUR, PANEL_TEXT_COLOUR);
    writePanelRows();
}

void drawMenu() {
    fillArea(INNER_AREA, PANEL_COLOUR, PANEL_TEXT_COLOUR);
    useTextArea(MENU_AREA);
    for (const char* text : MENU_TEXTS) {
        machine::writeConsoleText(text);
    }
}

void highlightMenuLine(int previous, int current) {
    if (previous > 0) {
        machine::recolourTextCells(HIGHLIGHT_FIRST_COLUMN, previous + MENU_ROW_OFFSET,
                                   HIGHLIGHT_CELLS, PLAIN_ATTRIBUTE);
    }
    machine::recolourTextCells(HIGHLIGHT_FIRST_COLUMN, current + MENU_ROW_OFFSET, HIGHLIGHT_CELLS,
                               HIGHLIGHT_ATTRIBUTE);
}

void showContactAddress() {
    machine::setScreenName("contact");
    fillArea(INNER_AREA, PANEL_COLOUR, CONTACT_COLOUR);
    machine::goToText(1, CONTACT_FIRST_ROW);
    for (const Text& line : CONTACT_LINES) {
        machine::writeConsoleText(line);
        machine::endTextLine();
    }
    showTextStatus("AUTORENADRESSE  [TASTE] = MENUE");
    machine::setWaitSite("showContactAddress");
    machine::readKey();
    drawMenu();
}

} // namespace installer
