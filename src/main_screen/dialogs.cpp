/*
 * Draws two modal boxes over the main screen, a yes/no question and the product information, and
 * writes the closing picture on the text console. Both boxes follow one pattern: set the screen
 * name, save the picture about to be covered, draw, confine the pointer, then loop on readCommand
 * until a command settles the box. Their loops end through a flag and not by a return, because the
 * saved picture, the pointer range and the screen name must be put back afterwards. The closing
 * screen works on text cells instead and needs graphics mode to be left first.
 */
#include "main_screen/dialogs.h"

#include <cstdint>

#include "common/pause.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"
#include "main_screen/command_reader.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

using toolkit::BoxStyle;
using toolkit::drawBox;
using toolkit::hidePointer;
using toolkit::limitPointer;
using toolkit::pointerIn;
using toolkit::Rectangle;
using toolkit::showPointer;

namespace main_screen {

namespace {

// The confirmation box.
constexpr Rectangle QUESTION_BOX = {170, 200, 470, 260};
// The same rectangles serve for drawing the buttons and for testing clicks, so moving one here
// moves both.
constexpr Rectangle YES_BUTTON = {180, 235, 280, 250};
constexpr Rectangle NO_BUTTON = {360, 235, 460, 250};
constexpr Rectangle PROMPT_FIELD = {180, 210, 460, 225};
// The middle of PROMPT_FIELD: (180 + 460) / 2 = 320.
constexpr int PROMPT_CENTRE_X = 320;
constexpr int PROMPT_Y = 214;
// Waited after every left click in the box.
constexpr std::uint16_t CLICK_DWELL = 10;

// The product information window.
constexpr Rectangle INFO_WINDOW = {155, 165, 485, 315};
constexpr Rectangle INFO_TEXT_AREA = {165, 175, 475, 260};
// Goes 5 pixels past the window at the left, top and right, but ends at y 300, the lower edge of
// the three buttons, and not at the window's own 315.
constexpr Rectangle INFO_POINTER_RANGE = {150, 160, 490, 300};
constexpr Rectangle INFO_UP = {165, 270, 195, 300};
constexpr Rectangle INFO_DOWN = {205, 270, 235, 300};
constexpr Rectangle INFO_OK = {445, 270, 475, 300};
constexpr int INFO_PAGE_COUNT = 1;

struct PlacedText {
    int x = 0;
    int y = 0;
    const char* text = "";
};

// The version number is a piece of its own that lines up with the name above it: 16 characters of
// 8 pixels and one blank put it at 190 + 17 * 8 = 326.
const PlacedText INFO_PAGE_ONE[] = {
    {190, 190, "PROGRAMM ....... R A D O Z I Z E"},
    {190, 205, "VERSION ........"},
    {326, 205, "1.30"},
};

void drawQuestionBox(std::string_view prompt) {
    // Half the prompt's width in pixels, at 8 per character: 20 characters give 80, so the text
    // starts at 240. The field is 280 pixels wide and so takes 35 characters; from 64 on the 8-bit
    // value would wrap and the centring be lost.
    const auto w = static_cast<std::uint8_t>(4 * prompt.size());
    drawBox(BoxStyle::raised, 0, 8, QUESTION_BOX, "");
    drawBox(BoxStyle::raised, 0, 8, YES_BUTTON, "[J] A");
    drawBox(BoxStyle::raised, 0, 8, NO_BUTTON, "[N] EIN");
    drawBox(BoxStyle::sunken, 9, 0, PROMPT_FIELD, "");
    toolkit::setDrawingColour(4);
    toolkit::writeText(PROMPT_CENTRE_X - w, PROMPT_Y, prompt);
}

void drawInfoTextArea() {
    drawBox(BoxStyle::sunken, 9, 0, INFO_TEXT_AREA, "");
}

// Shows page n when it exists and is not the shown one.
void showInfoPage(int n, int& shownPage) {
    // Callers simply ask for the shown page plus or minus one and leave the range check to this
    // line. With one page, up asks for 0 and down for 2, and both are refused.
    if (n < 1 || n > INFO_PAGE_COUNT || n == shownPage) {
        return;
    }
    hidePointer();
    // Drawing the sunken box again wipes the text of the page shown before.
    drawInfoTextArea();
    toolkit::setDrawingColour(7);
    // The lines come from INFO_PAGE_ONE whatever n is, so a higher INFO_PAGE_COUNT also needs a
    // choice of the table here.
    for (const PlacedText& line : INFO_PAGE_ONE) {
        toolkit::writeText(line.x, line.y, line.text);
    }
    showPointer();
    shownPage = n;
}

} // namespace

// The pointer is not hidden before the picture is saved, so the caller must have hidden it;
// otherwise it could end up in the saved image. The wait does not end when the host asks the
// program to quit, since readCommand is used.
bool askYesNo(std::string_view prompt) {
    const std::string screenBefore = machine::setScreenName("confirm");
    toolkit::ImageBlock saved = toolkit::saveImage(QUESTION_BOX);
    drawQuestionBox(prompt);
    limitPointer(QUESTION_BOX);
    showPointer();
    // The answer starts as no, so the refusing branches only have to set decided.
    bool decided = false;
    bool answer = false;
    while (!decided) {
        switch (readCommand()) {
        case CommandCode::leftClick:
            if (pointerIn(YES_BUTTON)) {
                decided = answer = true;
            } else if (pointerIn(NO_BUTTON)) {
                decided = true;
            }
            // Reached after a click beside both buttons too; such a click leaves the box open.
            common::pause(CLICK_DWELL);
            break;
        case CommandCode::enter:
        case CommandCode::yes:
            decided = answer = true;
            break;
        case CommandCode::escape:
        case CommandCode::no:
            decided = true;
            break;
        default:
            break;
        }
    }
    // The pointer goes first, so that it is not on the screen while the image under it is
    // replaced. It stays hidden for the caller.
    hidePointer();
    limitPointer(toolkit::WHOLE_SCREEN);
    toolkit::restoreImage(QUESTION_BOX, saved);
    machine::setScreenName(screenBefore);
    return answer;
}

// Unlike askYesNo this hides the pointer itself and leaves it shown at the end. OK and Escape
// close the window; Enter falls to the default branch and does nothing.
void showProductInfo() {
    const std::string screenBefore = machine::setScreenName("dialog");
    hidePointer();
    toolkit::saveUnder(INFO_WINDOW);
    drawBox(BoxStyle::raised, 0, 8, INFO_WINDOW, "");
    drawInfoTextArea();
    toolkit::drawIcon("UP", INFO_UP.x1, INFO_UP.y1);
    toolkit::drawIcon("DOWN", INFO_DOWN.x1, INFO_DOWN.y1);
    toolkit::drawIcon("OK", INFO_OK.x1, INFO_OK.y1);
    limitPointer(INFO_POINTER_RANGE);
    showPointer();
    // 0 stands for no page yet; starting with 1 would make showInfoPage refuse the first page as
    // already shown.
    int shownPage = 0;
    showInfoPage(1, shownPage);
    bool closed = false;
    while (!closed) {
        switch (readCommand()) {
        case CommandCode::leftClick:
            if (pointerIn(INFO_OK)) {
                closed = true;
            } else if (pointerIn(INFO_DOWN)) {
                showInfoPage(shownPage + 1, shownPage);
            } else if (pointerIn(INFO_UP)) {
                showInfoPage(shownPage - 1, shownPage);
            }
            break;
        case CommandCode::escape:
            closed = true;
            break;
        case CommandCode::up:
            showInfoPage(shownPage - 1, shownPage);
            break;
        case CommandCode::down:
            showInfoPage(shownPage + 1, shownPage);
            break;
        default:
            break;
        }
    }
    hidePointer();
    // Must name the same rectangle as the saveUnder call above.
    toolkit::restoreUnder(INFO_WINDOW);
    limitPointer(toolkit::WHOLE_SCREEN);
    showPointer();
    machine::setScreenName(screenBefore);
}

namespace {

// The closing screen's pictures in a readable form, each character standing
// for one of code page 437: '|' vertical line, '%' medium shade, '#' full
// block, 'v' lower half block, '^' upper half block, '-' single horizontal
// line, '=' double horizontal line, '[' ']' single corners at the top,
// '{' '}' double-to-single corners at the top, '(' ')' at the bottom.
common::Text codePage437Of(std::string_view picture) {
    // One character comes out for each one that goes in, so the column counts of the pictures
    // still hold after the conversion.
    common::Text text;
    for (const char c : picture) {
        switch (c) {
        case '|':
            text += '\xB3';
            break;
        case '%':
            text += '\xB1';
            break;
        case '#':
            text += '\xDB';
            break;
        case 'v':
            text += '\xDC';
            break;
        case '^':
            text += '\xDF';
            break;
        case '-':
            text += '\xC4';
            break;
        case '=':
            text += '\xCD';
            break;
        case '[':
            text += '\xDA';
            break;
        case ']':
            text += '\xBF';
            break;
        case '{':
            text += '\xD5';
            break;
        case '}':
            text += '\xB8';
            break;
        case '(':
            text += '\xD4';
            break;
        case ')':
            text += '\xBE';
            break;
        default:
            // Letters, digits, dots and blanks pass unchanged. The signs handled above cannot
            // appear as themselves in a picture, a hyphen or a bracket for instance.
            text += c;
        }
    }
    return text;
}

// A stretch of the closing screen in one colour. A row with two colours is split into pieces whose
// widths must still add up to the window's 51 columns, as in the second row: 2 + 47 + 2.
struct ColouredText {
    int colour = 7;
    const char* picture = "";
};

// Written one after the other into the 51-column window; each of the first
// ten fills one row, the last is 50 wide so that the window does not scroll.
const ColouredText EXIT_SCREEN_TEXTS[] = {
    {7, " [-----------------------------------------------] "},
    {7, " |"},
    {3, " R A D O Z I Z E   VER 1.30                    "},
    {7, "| "},
    {7, "{=================================================}"},
    {7, "|  %######### %###   %### %########v  %#########  |"},
    {7, "|   %###   ^^ %####v %###  %###  ^###  %###   ^^  |"},
    {7, "|   %#####    %###^##%###  %###  %###  %#####     |"},
    {7, "|   %###   vv %###  ^####  %###  v###  %###   vv  |"},
    {7, "|  %######### %###   %### %########^  %#########  |"},
    {7, "(=================================================)"},
    {7, " |                                               | "},
    {7, " (===============================================)"},
};

} // namespace

void showExitScreen() {
    machine::setTextWindow(1, 1, machine::TEXT_COLUMNS, machine::TEXT_ROWS);
    machine::setTextBackground(0);
    machine::setTextColour(7);
    machine::clearTextWindow();
    // Columns 13 to 63 and rows 4 to 14 give 51 by 11 cells. The texts rely on exactly this width,
    // because they hold no line breaks and wrap at the window's edge.
    machine::setTextWindow(13, 4, 63, 14);
    machine::setTextBackground(1);
    machine::clearTextWindow();
    for (const ColouredText& text : EXIT_SCREEN_TEXTS) {
        machine::setTextColour(text.colour);
        machine::writeConsoleText(codePage437Of(text.picture));
    }
    // The full window and the plain colours return before the cursor is placed, so that later
    // output starts in row 18, below the picture's last row 14, and not inside the blue window.
    machine::setTextWindow(1, 1, machine::TEXT_COLUMNS, machine::TEXT_ROWS);
    machine::setTextColour(7);
    machine::setTextBackground(0);
    machine::goToText(1, 18);
}

} // namespace main_screen
