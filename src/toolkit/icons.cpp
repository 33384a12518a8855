#include "toolkit/icons.h"

#include <algorithm>
#include <memory>

#include "machine/dos_files.h"
#include "toolkit/drawing.h"

namespace toolkit {

namespace {

constexpr int NAME_LENGTH_OFFSET = 0;
constexpr int NAME_OFFSET = 1;
constexpr int NAME_CAPACITY = 8;
constexpr int PIXEL_OFFSET = 9;

// One record of the icon list and the link to the next one.
struct IconNode {
    IconRecord record{};
    std::unique_ptr<IconNode> next;
};

// The icon list in file order, built once at start-up.
struct IconList {
    std::unique_ptr<IconNode> first;
    IconNode* last = nullptr;
    int count = 0;

    IconList() = default;
    IconList(const IconList&) = delete;
    IconList& operator=(const IconList&) = delete;
    ~IconList() { clear(); }

    // Unlinks node by node, so that a long list never recurses deeply.
    void clear() {
        while (first != nullptr) {
            first = std::move(first->next);
        }
        last = nullptr;
        count = 0;
    }

    void append(const IconRecord& record) {
        auto node = std::make_unique<IconNode>();
        node->record = record;
        IconNode* const added = node.get();
        if (last == nullptr) {
            first = std::move(node);
        } else {
            last->next = std::move(node);
        }
        last = added;
        ++count;
    }
};

IconList iconList;

// Reads records until the file position reaches the file length. False when
// a read fails or the last record is short; the records read stay in the list.
bool readRecords(int handle) {
    const std::int64_t length = machine::fileSize(handle);
    if (length < 0) {
        return false;
    }
    while (machine::filePosition(handle) < length) {
        IconRecord record{};
        std::size_t bytesRead = 0;
        if (!machine::readFile(handle, reinterpret_cast<char*>(record.data()), record.size(),
                               bytesRead) ||
            bytesRead != record.size()) {
            return false;
        }
        iconList.append(record);
    }
    return true;
}

// Same length and the same characters, upper and lower case distinct. A
// length byte above 8 never matches and no byte past the name field is read.
bool hasName(const IconRecord& record, std::string_view name) {
    const int length = record[NAME_LENGTH_OFFSET];
    if (length > NAME_CAPACITY || static_cast<std::size_t>(length) != name.size()) {
        return false;
    }
    return std::equal(
        name.begin(), name.end(), record.begin() + NAME_OFFSET,
        [](char given, std::uint8_t stored) { return static_cast<std::uint8_t>(given) == stored; });
}

// The first record of that name, else the last record; null for an empty list.
const IconRecord* findIcon(std::string_view name) {
    for (const IconNode* node = iconList.first.get(); node != nullptr; node = node->next.get()) {
        if (hasName(node->record, name) || node->next == nullptr) {
            return &node->record;
        }
    }
    return nullptr;
}

} // namespace

bool loadIcons(std::string_view fileName) {
    iconList.clear();
    const int handle = machine::openFileForReading(fileName);
    if (handle == machine::NO_FILE) {
        return false;
    }
    const bool complete = readRecords(handle);
    machine::closeFile(handle);
    return complete;
}

int iconCount() {
    return iconList.count;
}

void drawIcon(std::string_view name, int x, int y) {
    drawBox(BoxStyle::raised, 8, 8, {x, y, x + ICON_SIZE + 1, y + ICON_SIZE + 1}, "");
    const IconRecord* const record = findIcon(name);
    if (record == nullptr) {
        return;
    }
    for (int column = 1; column <= ICON_SIZE; ++column) {
        for (int row = 1; row <= ICON_SIZE; ++row) {
            setPixel(x + column, y + row, iconPixel(*record, column, row));
        }
    }
}

int iconPixel(const IconRecord& record, int column, int row) {
    if (column < 1 || column > ICON_SIZE || row < 1 || row > ICON_SIZE) {
        return 0;
    }
    const std::uint8_t pair = record[PIXEL_OFFSET + ICON_SIZE * ((column - 1) / 2) + (row - 1)];
    return column % 2 == 1 ? pair >> 4 : pair & 0x0F;
}

} // namespace toolkit
