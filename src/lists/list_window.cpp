#include "lists/list_window.h"

#include <string>

#include "toolkit/drawing.h"

int topForTrackClick(int count, int y) {
    const long top = static_cast<long>(count) * (y - 215) / 120;
    const long lowest = count - VISIBLE_ROWS;
    return static_cast<int>(top > lowest ? lowest : top);
}

int thumbPercent(int top, int count) {
    if (top == 0 || count <= VISIBLE_ROWS) {
        return 0;
    }
    return static_cast<int>(static_cast<long>(top) * 100 / (count - VISIBLE_ROWS));
}

int bottomTop(int count) {
    return count > VISIBLE_ROWS ? count - VISIBLE_ROWS : 0;
}

void drawCounters(const CounterBoxes& boxes, int selectedCount, int cardCount) {
    drawBox(BOX_RAISED, 0, 8, boxes.selectedLabel, "S\x8ETZE");
    drawBox(BOX_SUNKEN, 9, 0, boxes.selectedValue, std::to_string(selectedCount));
    drawBox(BOX_RAISED, 0, 8, boxes.totalLabel, "VON");
    drawBox(BOX_SUNKEN, 9, 0, boxes.totalValue, std::to_string(cardCount));
}

void writeListRow(int row, std::string_view text) {
    writeCellText(12 + row, 6, 9, text);
}
