/*
 * Draws the bottom row of the main screen and empties the keyboard buffer on request. The line
 * editor's indicator shares its place with the date panel: showEditIndicator draws two boxes
 * inside that panel, and a later showDatePanel covers them again.
 */
#include "widgets/status_line.h"

#include "cards/dates.h"
#include "machine/keyboard_buffer.h"
#include "toolkit/drawing.h"

using toolkit::BoxStyle;
using toolkit::drawBox;

namespace widgets {

namespace {

constexpr std::size_t DATE_PANEL_CAPTION_LIMIT = 20;
constexpr int INDICATOR_COLOUR = 7;
// The line editor's indicator over the date panel: characters left, insert mode.
constexpr toolkit::Rectangle REMAINING_BOX{510, 462, 550, 477};
constexpr toolkit::Rectangle INSERT_BOX{555, 462, 630, 477};

} // namespace

void showStatus(std::string_view text) {
    drawBox(BoxStyle::raised, 0, 8, STATUS_LINE, text.substr(0, common::TEXT_LIMIT));
}

void showDatePanel() {
    // DATUM and its blank take 6 of the 20 characters, leaving 14 for the date.
    const common::Text caption = "DATUM " + cards::todayText();
    drawBox(BoxStyle::raised, 0, 8, DATE_PANEL,
            std::string_view(caption).substr(0, DATE_PANEL_CAPTION_LIMIT));
}

void showEditIndicator(std::string_view remaining, bool insert) {
    // Fresh boxes wipe the previous number and word.
    drawBox(BoxStyle::sunken, 7, 0, REMAINING_BOX, "");
    drawBox(BoxStyle::sunken, 7, 0, INSERT_BOX, "");
    toolkit::setDrawingColour(INDICATOR_COLOUR);
    if (insert) {
        toolkit::writeText(567, 466, "INSERT");
    }
    toolkit::writeText(520, 466, remaining);
}

void flushKeyboard() {
    machine::discardWaitingKeys();
}

} // namespace widgets
