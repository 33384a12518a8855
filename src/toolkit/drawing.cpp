/*
 * Bevelled boxes and scroll bars are built here from filled rectangles, single lines and pixels,
 * and the screen under a window is kept for later. A full scroll bar and a mere thumb move take
 * their geometry from the same measuring function, so both put the thumb in the same place. Light
 * lines go down before dark ones, and shared corner pixels depend on that order. The save slot
 * records neither position nor size: restoring computes both again from the rectangle, so it must
 * get the rectangle that was saved, with no other save in between.
 */
#include "toolkit/drawing.h"

#include <cmath>

#include "machine/video_memory.h"

namespace toolkit {

namespace {

constexpr int LIGHT = 7;
constexpr int DARK = 0;

// The colour stays set afterwards, so the last call decides which drawing colour a function leaves
// behind.
void lineIn(int colour, int x1, int y1, int x2, int y2) {
    setDrawingColour(colour);
    drawLine(x1, y1, x2, y2);
}

// The measures of a scroll bar along its length: button size and thumb start.
struct ScrollMeasures {
    int button = 0;
    int thumb = 0;
};

// percent is capped at 100; both values are computed in floating point, the
// quotient first, and truncated toward zero. A divisor below 1 counts as 1.
ScrollMeasures scrollMeasures(int percent, int divisor, int start, int length) {
    // Only the upper end is capped, so callers must pass 0 or more to keep the thumb inside the
    // track.
    if (percent > 100) {
        percent = 100;
    }
    if (divisor < 1) {
        divisor = 1;
    }
    ScrollMeasures measures;
    measures.button = static_cast<int>(std::trunc(static_cast<double>(length) / divisor));
    // Two end buttons and the thumb itself take three button lengths; the rest is the thumb's
    // travel. With start 100, length 250 and divisor 5 the button is 50 and the travel 100, so 40
    // percent puts the thumb at 190 and 100 percent at 250, where it ends at the last button. A
    // divisor of 3 or more keeps the travel from going negative.
    const double step = static_cast<double>(length - 3 * measures.button) / 100.0;
    measures.thumb = start + measures.button + static_cast<int>(std::trunc(step * percent));
    return measures;
}

// The arrow size S and inset O of a bar whose buttons are size long and whose
// width across the bar is width.
struct ArrowMeasures {
    int size = 0;
    int inset = 0;
};

ArrowMeasures arrowMeasures(int width, int button) {
    ArrowMeasures arrow;
    // Half the shorter side keeps the arrow inside the button both ways. Width 16 and button 20
    // give size 8 and inset 10 - 4 = 6, so the arrow covers 6 to 14 along the button.
    arrow.size = width < button ? width / 2 : button / 2;
    arrow.inset = button / 2 - arrow.size / 2;
    return arrow;
}

// The thumb's light top and right lines; its dark lines come after every light line of the bar.
void drawVThumbLight(int x1, int x2, int button, int thumb) {
    lineIn(LIGHT, x1 + 1, thumb + 2, x2 - 1, thumb + 2);
    lineIn(LIGHT, x2 - 1, thumb + 2, x2 - 1, thumb + button - 2);
}

// The left line starts one pixel below the light top line and leaves its corner light. The bottom
// line runs over the last pixel of the light right line, so this has to follow drawVThumbLight.
void drawVThumbDark(int x1, int x2, int button, int thumb) {
    lineIn(DARK, x1 + 1, thumb + 3, x1 + 1, thumb + button - 2);
    lineIn(DARK, x1 + 1, thumb + button - 2, x2 - 1, thumb + button - 2);
}

void drawVArrows(int x1, int y1, int x2, int y2, int button) {
    const int half = (x2 - x1) / 2;
    const int cx = x1 + half;
    const ArrowMeasures arrow = arrowMeasures(x2 - x1, button);
    const int s = arrow.size;
    const int o = arrow.inset;
    // The base ends at x2 - half, not cx + half: with an odd width, such as x 10 to 25, half is 7,
    // cx is 17 and x2 - half is 18, so the base reaches one pixel further right.
    lineIn(LIGHT, cx - s, y1 + o + s, x2 - half + s, y1 + o + s);
    lineIn(DARK, cx - s, y2 - o - s, x2 - half + s, y2 - o - s);
    // The slopes run from the tip to the base and overwrite the base's ends. At i = 0 both sides
    // hit the same pixel and the light one, set last, stays.
    for (int i = 0; i <= s; ++i) {
        setPixel(cx + i, y1 + o + i, DARK);
        setPixel(cx - i, y1 + o + i, LIGHT);
        setPixel(cx + i, y2 - o - i, DARK);
        setPixel(cx - i, y2 - o - i, LIGHT);
    }
}

void drawHThumbLight(int y1, int y2, int button, int thumb) {
    lineIn(LIGHT, thumb + 2, y1 + 1, thumb + button - 2, y1 + 1);
    lineIn(LIGHT, thumb + button - 2, y1 + 1, thumb + button - 2, y2 - 1);
}

// The bottom line stops one pixel short of the light right line, so unlike in the vertical thumb
// that corner stays light.
void drawHThumbDark(int y1, int y2, int button, int thumb) {
    lineIn(DARK, thumb + 2, y1 + 2, thumb + 2, y2 - 1);
    lineIn(DARK, thumb + 2, y2 - 1, thumb + button - 3, y2 - 1);
}

void drawHArrows(int x1, int y1, int x2, int y2, int button) {
    const int half = (y2 - y1) / 2;
    const ArrowMeasures arrow = arrowMeasures(y2 - y1, button);
    const int s = arrow.size;
    const int o = arrow.inset;
    lineIn(LIGHT, x2 - o - s, y1 + half - s, x2 - o - s, y2 - half + s);
    lineIn(DARK, x1 + o + s, y1 + half - s, x1 + o + s, y2 - half + s);
    for (int i = 0; i <= s; ++i) {
        setPixel(x1 + o + i, y1 + half - i, DARK);
        setPixel(x1 + o + i, y1 + half + i, LIGHT);
        // The right arrow is centred on y2 - half and the left one on y1 + half; in a bar of odd
        // height they lie one pixel apart.
        setPixel(x2 - o - i, y2 - half - i, DARK);
        setPixel(x2 - o - i, y2 - half + i, LIGHT);
    }
}

// One display memory address of the visible page: the 8 pixels of a byte
// column of a row. Pixels off the screen read as 0 and are never written.
machine::PixelByte readScreenByte(int row, int byteColumn) {
    machine::PixelByte bytes{};
    for (int bit = 0; bit < 8; ++bit) {
        bytes[bit] = static_cast<std::uint8_t>(pixelAt(8 * byteColumn + bit, row));
    }
    return bytes;
}

void writeScreenByte(int row, int byteColumn, const machine::PixelByte& bytes) {
    const int x = 8 * byteColumn;
    // Checking the first pixel is enough for all eight, because the screen width is a multiple of
    // 8. The pixels are written without announcing the change; restoreUnder does that once at its
    // end.
    if (row < 0 || row >= machine::SCREEN_HEIGHT || x < 0 || x >= machine::SCREEN_WIDTH) {
        return;
    }
    for (int bit = 0; bit < 8; ++bit) {
        machine::video().pixels[row * machine::SCREEN_WIDTH + x + bit] = bytes[bit];
    }
}

// The slot address where row y of the rectangle starts, as the save slot lays it out.
struct SlotLayout {
    int firstColumn = 0;
    int width = 0;
    int start = 0;
};

SlotLayout slotLayout(const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    SlotLayout layout;
    layout.firstColumn = x1 / 8;
    layout.width = x2 / 8 - x1 / 8 + 1;
    const int rows = y2 - y1 + 1;
    // The data starts one whole image size after the base. For x 10 to 100 and y 20 to 60 the
    // first column is 1, the width 12 and the rows 41, so the slot runs from 39000 + 492 = 39492
    // through 39983.
    layout.start = SAVE_SLOT_BASE + layout.width * rows;
    return layout;
}

// Slot addresses beyond display memory are left out, so that an oversized
// rectangle is saved incompletely but never wraps into the visible page.
bool inDisplayMemory(int address) {
    return address >= 0 && address < machine::DISPLAY_MEMORY_BYTES;
}

} // namespace

void drawBox(BoxStyle style, int textColour, int fillColour, const Rectangle& area,
             std::string_view caption) {
    const auto [x1, y1, x2, y2] = area;
    const bool raised = style == BoxStyle::raised;
    setFillColour(fillColour);
    fillRectangle(x1, y1, x2, y2);
    setDrawingColour(raised ? LIGHT : DARK);
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    setDrawingColour(raised ? DARK : LIGHT);
    // Starting at y1 + 1 and stopping at x2 - 1 leaves the top left and bottom right corners in
    // the first colour.
    drawLine(x1, y1 + 1, x1, y2);
    drawLine(x1, y2, x2 - 1, y2);
    const int cx = x1 + (x2 - x1) / 2;
    const int cy = y1 + (y2 - y1) / 2;
    const int length = static_cast<int>(caption.size());
    // The light copy lies one pixel right of and above the caption and must come first, so that
    // the caption covers it where they overlap.
    if (raised) {
        setDrawingColour(LIGHT);
        writeText(cx - 4 * length + 1, cy - 4, caption);
    }
    setDrawingColour(textColour);
    // Half of an 8-pixel character is 4, which centres the caption: five characters around cx 150
    // start at 130. A caption wider than the box is not cut off.
    writeText(cx - 4 * length, cy - 3, caption);
}

void drawVScrollBar(int percent, int divisor, int fillColour, const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    const ScrollMeasures bar = scrollMeasures(percent, divisor, y1, y2 - y1);
    const int b = bar.button;
    setFillColour(fillColour);
    fillRectangle(x1, y1, x2, y2);
    lineIn(LIGHT, x1, y1, x2, y1);
    lineIn(LIGHT, x2, y1, x2, y1 + b);
    lineIn(LIGHT, x1, y2 - b, x2, y2 - b);
    lineIn(LIGHT, x2, y2 - b, x2, y2);
    drawVThumbLight(x1, x2, b, bar.thumb);
    // This edge stops before x2 so that the light right edge of the upper button keeps its lowest
    // pixel.
    lineIn(DARK, x1, y1 + b, x2 - 1, y1 + b);
    lineIn(DARK, x1, y1 + 1, x1, y2);
    lineIn(DARK, x1, y2, x2 - 1, y2);
    lineIn(DARK, x2, y1 + b + 1, x2, y2 - b - 1);
    drawVThumbDark(x1, x2, b, bar.thumb);
    drawVArrows(x1, y1, x2, y2, b);
}

void moveVScrollThumb(int percent, int divisor, int fillColour, const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    const ScrollMeasures bar = scrollMeasures(percent, divisor, y1, y2 - y1);
    const int b = bar.button;
    setFillColour(fillColour);
    // Only the track between the buttons is cleared, inside the border lines. The old thumb
    // vanishes wherever it stood, but divisor and area must match those the bar was drawn with.
    fillRectangle(x1 + 1, y1 + b + 1, x2 - 1, y2 - b - 1);
    drawVThumbLight(x1, x2, b, bar.thumb);
    drawVThumbDark(x1, x2, b, bar.thumb);
}

void drawHScrollBar(int percent, int divisor, int fillColour, const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    const ScrollMeasures bar = scrollMeasures(percent, divisor, x1, x2 - x1);
    const int b = bar.button;
    setFillColour(fillColour);
    fillRectangle(x1, y1, x2, y2);
    lineIn(LIGHT, x1, y1, x1 + b, y1);
    lineIn(LIGHT, x2 - b, y1, x2, y1);
    lineIn(LIGHT, x1 + b, y1, x1 + b, y2);
    lineIn(LIGHT, x2, y1, x2, y2);
    drawHThumbLight(y1, y2, b, bar.thumb);
    lineIn(DARK, x1, y1 + 1, x1, y2);
    // Here the dark line runs through x2 and takes the corner from the light right edge, which the
    // vertical bar leaves light.
    lineIn(DARK, x1, y2, x2, y2);
    lineIn(DARK, x1 + b + 1, y1, x2 - b - 1, y1);
    lineIn(DARK, x2 - b, y1 + 1, x2 - b, y2);
    drawHThumbDark(y1, y2, b, bar.thumb);
    drawHArrows(x1, y1, x2, y2, b);
}

void moveHScrollThumb(int percent, int divisor, int fillColour, const Rectangle& area) {
    const auto [x1, y1, x2, y2] = area;
    const ScrollMeasures bar = scrollMeasures(percent, divisor, x1, x2 - x1);
    const int b = bar.button;
    setFillColour(fillColour);
    // As with the vertical bar, clearing the whole track makes the thumb's old position
    // irrelevant.
    fillRectangle(x1 + b + 1, y1 + 1, x2 - b - 1, y2 - 1);
    drawHThumbLight(y1, y2, b, bar.thumb);
    drawHThumbDark(y1, y2, b, bar.thumb);
}

void saveUnder(const Rectangle& area) {
    const SlotLayout layout = slotLayout(area);
    int slot = layout.start;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int column = 0; column < layout.width; ++column) {
            if (inDisplayMemory(slot + column)) {
                machine::video().displayMemory[slot + column] =
                    readScreenByte(y, layout.firstColumn + column);
            }
        }
        // The address advances even for bytes that were left out, so restoreUnder finds each row
        // at the same place.
        slot += layout.width;
    }
}

// Whole byte columns come back: a rectangle from x 10 to 100 also resets x 8, 9 and 101 to 103,
// undoing whatever was drawn there since the save. Bytes that did not fit in display memory are
// skipped and their pixels stay as they are.
void restoreUnder(const Rectangle& area) {
    const SlotLayout layout = slotLayout(area);
    int slot = layout.start;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int column = 0; column < layout.width; ++column) {
            if (inDisplayMemory(slot + column)) {
                writeScreenByte(y, layout.firstColumn + column,
                                machine::video().displayMemory[slot + column]);
            }
        }
        slot += layout.width;
    }
    machine::noteVideoChanged();
}

ImageBlock saveImage(const Rectangle& area) {
    return getImage(area.x1, area.y1, area.x2, area.y2);
}

void restoreImage(const Rectangle& area, ImageBlock& block) {
    // Only the top left corner of the area counts; the size comes from the block.
    putImage(area.x1, area.y1, block);
    // Emptying the caller's block frees its pixels and makes a second restore draw nothing.
    block = ImageBlock{};
}

// Only a flag changes. Drawing goes on into the pixels meanwhile, which lets start-up build the
// whole screen before unblankScreen shows it.
void blankScreen() {
    machine::video().blanked = true;
    machine::noteVideoChanged();
}

void unblankScreen() {
    machine::video().blanked = false;
    machine::noteVideoChanged();
}

} // namespace toolkit
