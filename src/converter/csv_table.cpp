#include "converter/csv_table.h"

#include <algorithm>
#include <optional>

#include "converter/card_columns.h"

namespace converter {
namespace {

// The columns of a row: id, fields, slots.
constexpr std::size_t FIELD_COLUMN = 1;
constexpr std::size_t SLOT_COLUMN = FIELD_COLUMN + CARD_FIELD_COUNT;
constexpr std::size_t COLUMN_COUNT = SLOT_COLUMN + 5;

std::string_view columnLabel(std::size_t column) {
    if (column == 0) {
        return ID_LABEL;
    }
    return column < SLOT_COLUMN ? FIELD_LABELS[column - FIELD_COLUMN]
                                : RELATION_LABELS[column - SLOT_COLUMN];
}

void appendCell(std::string& out, std::string_view text, char delimiter) {
    const bool quoted =
        text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// One record of the table: its cells and the line it starts on.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> cells;
};

// Reads the record at position (moved past it); false with an error.
bool readRecord(std::string_view text, std::size_t& position, int& line, char delimiter,
                CsvRecord& record, const std::string& fileName, Diagnostics& diagnostics) {
    record.line = line;
    record.cells.assign(1, std::string{});
    while (position < text.size()) {
        const char c = text[position];
        std::string& cell = record.cells.back();
        if (c == '"' && cell.empty()) {
            const int opened = line;
            for (++position;; ++position) {
                if (position >= text.size()) {
                    fail(diagnostics, {fileName, opened}, "quote opened here is never closed");
                    return false;
                }
                if (text[position] == '"' && position + 1 < text.size() &&
                    text[position + 1] == '"') {
                    cell += '"';
                    ++position;
                } else if (text[position] == '"') {
                    break;
                } else {
                    line += text[position] == '\n' ? 1 : 0;
                    cell += text[position];
                }
            }
            ++position;
            if (position < text.size() && text[position] != delimiter && text[position] != '\r' &&
                text[position] != '\n') {
                fail(diagnostics, {fileName, line}, "text after a closing quote");
                return false;
            }
            continue;
        }
        ++position;
        if (c == delimiter) {
            record.cells.emplace_back();
        } else if (c == '\n') {
            ++line;
            return true;
        } else if (c != '\r' || (position < text.size() && text[position] != '\n')) {
            cell += c;
        }
    }
    return true;
}

bool isBlankRecord(const CsvRecord& record) {
    return record.cells.size() == 1 && record.cells.front().empty();
}

std::string upperAscii(std::string_view text) {
    std::string upper;
    for (const char c : text) {
        upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    while (!upper.empty() && upper.back() == ' ') {
        upper.pop_back();
    }
    upper.erase(0, upper.find_first_not_of(' ') == std::string::npos
                       ? upper.size()
                       : upper.find_first_not_of(' '));
    return upper;
}

std::optional<std::size_t> columnOf(std::string_view header) {
    const std::string label = upperAscii(header);
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (label == columnLabel(column)) {
            return column;
        }
    }
    return std::nullopt;
}

// For each cell of the header the column it holds, or nothing for unknown ones.
bool readHeader(const CsvRecord& header, const std::string& fileName, char delimiter,
                std::vector<std::optional<std::size_t>>& columns, Diagnostics& diagnostics) {
    std::vector<bool> seen(COLUMN_COUNT, false);
    bool anyKnown = false;
    for (const std::string& cell : header.cells) {
        std::optional<std::size_t> column = columnOf(cell);
        if (column && seen[*column]) {
            fail(diagnostics, {fileName, header.line},
                 "column " + std::string(columnLabel(*column)) + " appears twice");
            return false;
        }
        if (column) {
            seen[*column] = true;
            anyKnown = true;
        } else {
            warn(diagnostics, {fileName, header.line},
                 "column " + quotedForMessage(cell) + " is no card field; skipped");
        }
        columns.push_back(column);
    }
    if (!anyKnown) {
        const bool otherDelimiter = header.cells.size() == 1 &&
                                    header.cells.front().find_first_of(";,\t") != std::string::npos;
        fail(diagnostics, {fileName, header.line},
             std::string("the header names no card field (ID, ANREDE, VORNAME, NAME, ...)") +
                 (otherDelimiter ? "; is the delimiter another than '" + std::string(1, delimiter) +
                                       "'? (--delimiter)"
                                 : ""));
        return false;
    }
    return true;
}

ImportedCard cardOfRecord(const CsvRecord& record,
                          const std::vector<std::optional<std::size_t>>& columns,
                          const std::string& fileName, int fileIndex, int rowNumber) {
    ImportedCard card;
    card.place = {fileName, record.line};
    card.linksAreSlots = true;
    std::string id = std::to_string(rowNumber);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]) {
            continue;
        }
        const std::size_t column = *columns[i];
        const std::string& cell = record.cells[i];
        if (column == 0) {
            id = upperAscii(cell);
        } else if (column < SLOT_COLUMN) {
            card.values[column - FIELD_COLUMN] = cell;
        } else if (!upperAscii(cell).empty()) {
            card.links.push_back({static_cast<LinkKind>(column - SLOT_COLUMN + 1),
                                  csvKeyOf(fileIndex, upperAscii(cell))});
        }
    }
    card.key = id.empty() ? std::string() : csvKeyOf(fileIndex, id);
    return card;
}

} // namespace

std::string csvKeyOf(int fileIndex, std::string_view id) {
    return std::to_string(fileIndex) + "#" + std::string(id);
}

std::string csvOf(const std::vector<ExportedCard>& cards, char delimiter) {
    std::string out;
    out.reserve(256 + cards.size() * 256);
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) {
            out += delimiter;
        }
        appendCell(out, columnLabel(column), delimiter);
    }
    out += "\r\n";
    CardTexts texts;
    for (const ExportedCard& card : cards) {
        out += std::to_string(card.id);
        fillTexts(card, texts);
        for (const std::string& value : texts) {
            out += delimiter;
            appendCell(out, value, delimiter);
        }
        for (const int slot : card.slots) {
            out += delimiter;
            if (slot >= 0) {
                out += std::to_string(cards[slot].id);
            }
        }
        out += "\r\n";
    }
    return out;
}

bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    std::size_t position = 0;
    int line = 1;
    CsvRecord record;
    std::vector<std::optional<std::size_t>> columns;
    int rowNumber = 0;
    // At most one row per line: room for them all at once.
    cards.reserve(cards.size() +
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return false;
        }
        if (isBlankRecord(record)) {
            continue;
        }
        if (columns.empty()) {
            if (!readHeader(record, fileName, delimiter, columns, diagnostics)) {
                return false;
            }
            continue;
        }
        if (record.cells.size() != columns.size()) {
            fail(diagnostics, {fileName, record.line},
                 "row has " + std::to_string(record.cells.size()) + " fields, the header " +
                     std::to_string(columns.size()));
            return false;
        }
        cards.push_back(cardOfRecord(record, columns, fileName, fileIndex, ++rowNumber));
    }
    if (columns.empty()) {
        warn(diagnostics, {fileName, 0}, "empty file: no header, no cards");
    }
    return true;
}

} // namespace converter
