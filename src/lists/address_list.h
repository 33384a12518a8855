// The address list: the selection sorted by name in a window of eight rows
// that scrolls down and sideways, and its printout.
#pragma once
#include <array>

#include "common/text_operations.h"

namespace lists {

struct AddressListView {
    int top = 0;
    // Row characters hidden to the left, 0..MAX_COLUMN_OFFSET.
    int columnOffset = 0;
    // What the rows were last drawn for; a different top rebuilds the rows,
    // sideways scrolling writes the kept row texts again.
    int lastDrawnTop = 255;
    int lastDrawnOffset = -1;
    std::array<common::Text, 8> rowTexts;
};

constexpr int MAX_COLUMN_OFFSET = 100;
// Characters of a row that the window shows.
constexpr int ADDRESS_ROW_SHOWN = 54;

// The command behind the LIST icon; returns when the window closes.
void showAddressList();
void drawAddressRows(AddressListView& view);
// Prints the whole selection in its present order.
void printAddressList();

} // namespace lists
