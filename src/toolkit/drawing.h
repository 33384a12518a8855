// Bevelled boxes, scroll bars, saving the screen under dialogs and blanking:
// the few operations every window of the main program is drawn with.
#pragma once
#include <string_view>

#include "toolkit/graphics_services.h"
#include "toolkit/rectangle.h"

namespace toolkit {

enum class BoxStyle { raised, sunken };

constexpr int SAVE_SLOT_BASE = 39000;
constexpr int SAVE_SLOT_LIMIT = 13268;

// Leaves the fill colour at fillColour and the drawing colour at textColour.
void drawBox(BoxStyle style, int textColour, int fillColour, const Rectangle& area,
             std::string_view caption);

// Leave the fill colour at fillColour and the drawing colour at 0.
void drawVScrollBar(int percent, int divisor, int fillColour, const Rectangle& area);
void moveVScrollThumb(int percent, int divisor, int fillColour, const Rectangle& area);
void drawHScrollBar(int percent, int divisor, int fillColour, const Rectangle& area);
void moveHScrollThumb(int percent, int divisor, int fillColour, const Rectangle& area);

// The one save slot behind the visible page; pairs with the same rectangle,
// never nested. The rectangle widens to whole 8-pixel columns.
void saveUnder(const Rectangle& area);
void restoreUnder(const Rectangle& area);

// A block of its own; may nest inside a saveUnder pair.
ImageBlock saveImage(const Rectangle& area);
void restoreImage(const Rectangle& area, ImageBlock& block);

void blankScreen();
void unblankScreen();

} // namespace toolkit
