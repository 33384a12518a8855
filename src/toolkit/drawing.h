#pragma once
// Bevelled boxes, scroll bars, saving the screen under dialogs and blanking:
// the few operations every window of the main program is drawn with.
#include <string_view>

#include "toolkit/graphics_services.h"

enum BoxStyle : int { BOX_RAISED = 0, BOX_SUNKEN = 1 };

constexpr int SAVE_SLOT_BASE = 39000;
constexpr int SAVE_SLOT_LIMIT = 13268;

// Leaves the fill colour at fillColour and the drawing colour at textColour.
void drawBox(BoxStyle style, int textColour, int fillColour, int x1, int y1, int x2, int y2,
             std::string_view caption);

// Leave the fill colour at fillColour and the drawing colour at 0.
void drawVScrollBar(int percent, int divisor, int fillColour, int x1, int y1, int x2, int y2);
void moveVScrollThumb(int percent, int divisor, int fillColour, int x1, int y1, int x2, int y2);
void drawHScrollBar(int percent, int divisor, int fillColour, int x1, int y1, int x2, int y2);
void moveHScrollThumb(int percent, int divisor, int fillColour, int x1, int y1, int x2, int y2);

// The one save slot behind the visible page; pairs with the same rectangle,
// never nested. The rectangle widens to whole 8-pixel columns.
void saveUnder(int x1, int y1, int x2, int y2);
void restoreUnder(int x1, int y1, int x2, int y2);

// A block of its own; may nest inside a saveUnder pair.
ImageBlock saveImage(int x1, int y1, int x2, int y2);
void restoreImage(int x1, int y1, int x2, int y2, ImageBlock& block);

void blankScreen();
void unblankScreen();
