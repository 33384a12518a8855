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

bool needsQuotes(std::string_view text, char delimiter) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        return true;
    }
    return std::any_of(text.begin(), text.end(), [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    });
}

void appendCell(std::string& out, std::string_view text, char delimiter) {
    if (!needsQuotes(text, delimiter)) {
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

void appendRow(std::string& out, const std::vector<ExportedCard>& cards, const ExportedCard& card,
               char delimiter, std::string& cell) {
    out += std::to_string(card.id);
    for (const CardField& field : CARD_FIELDS) {
        out += delimiter;
        cell.clear();
        appendUtf8Of(cell, field.read(*card.card));
        appendCell(out, cell, delimiter);
    }
    for (const int slot : card.slots) {
        out += delimiter;
        if (slot >= 0) {
            out += std::to_string(cards[slot].id);
        }
    }
    out += "\r\n";
}

// One record of the table: its cells and the line it starts on.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> cells;
};

// Reads the quoted text that opens at position (moved past its closing
// quote) into cell; false with an error.
bool readQuoted(std::string_view text, std::size_t& position, int& line, std::string& cell,
                const std::string& fileName, Diagnostics& diagnostics) {
    const int opened = line;
    for (++position;;) {
        const std::size_t quote = text.find('"', position);
        if (quote == std::string_view::npos) {
            fail(diagnostics, {fileName, opened}, "quote opened here is never closed");
            return false;
        }
        const std::string_view run = text.substr(position, quote - position);
        line += static_cast<int>(std::count(run.begin(), run.end(), '\n'));
        cell.append(run);
        position = quote + 1;
        if (position < text.size() && text[position] == '"') {
            cell += '"';
            ++position;
        } else {
            return true;
        }
    }
}

// Reads the record at position (moved past it), the one rule of a record
// here: cells end at the delimiter, the record at a line feed outside
// quotes; a quote at the start of a cell opens a quoted text, in which two
// quotes stand for one, and after which only the cell's end may follow; a
// carriage return before a line feed or at the end of the text is left out,
// any other kept. False with an error.
bool readRecord(std::string_view text, std::size_t& position, int& line, char delimiter,
                CsvRecord& record, const std::string& fileName, Diagnostics& diagnostics) {
    record.line = line;
    record.cells.clear();
    std::string cell;
    while (position < text.size()) {
        const char c = text[position];
        if (c == '"' && cell.empty()) {
            if (!readQuoted(text, position, line, cell, fileName, diagnostics)) {
                return false;
            }
            if (position < text.size() && text[position] != delimiter && text[position] != '\r' &&
                text[position] != '\n') {
                fail(diagnostics, {fileName, line}, "text after a closing quote");
                return false;
            }
            continue;
        }
        ++position;
        if (c == delimiter) {
            record.cells.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            ++line;
            record.cells.push_back(std::move(cell));
            return true;
        } else if (c != '\r' || (position < text.size() && text[position] != '\n')) {
            cell += c;
        }
    }
    record.cells.push_back(std::move(cell));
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
    return upper;
}

// A cell without the blanks at its ends.
std::string_view trimmed(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return cell.substr(first, cell.find_last_not_of(' ') + 1 - first);
}

std::optional<std::size_t> columnOf(std::string_view header) {
    const std::string label = upperAscii(trimmed(header));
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
                                    header.cells[0].find_first_of(";,\t") != std::string::npos;
        fail(diagnostics, {fileName, header.line},
             std::string("the header names no card field (ID, ANREDE, VORNAME, NAME, ...)") +
                 (otherDelimiter ? "; is the delimiter another than '" + std::string(1, delimiter) +
                                       "'? (--delimiter)"
                                 : ""));
        return false;
    }
    return true;
}

// The key (csvKeyOf) of the id in the file, the id in capitals.
std::string keyOf(int fileIndex, std::string_view id) {
    return csvKeyOf(fileIndex, upperAscii(id));
}

// The card of a row: which column's cell goes to which field, its key and
// its slots.
ImportedCard cardOf(CsvRecord& record, const std::vector<std::optional<std::size_t>>& columns,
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
        std::string& cell = record.cells[i];
        if (column == 0) {
            id = trimmed(cell);
        } else if (column < SLOT_COLUMN) {
            card.values[column - FIELD_COLUMN] = std::move(cell);
        } else if (const std::string_view target = trimmed(cell); !target.empty()) {
            card.links.push_back(
                {static_cast<LinkKind>(column - SLOT_COLUMN + 1), keyOf(fileIndex, target)});
        }
    }
    if (!id.empty()) {
        card.key = keyOf(fileIndex, id);
    }
    return card;
}

} // namespace

std::string csvKeyOf(int fileIndex, std::string_view id) {
    return std::to_string(fileIndex) + "#" + std::string(id);
}

std::string csvOf(const std::vector<ExportedCard>& cards, char delimiter) {
    std::string out;
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) {
            out += delimiter;
        }
        appendCell(out, columnLabel(column), delimiter);
    }
    out += "\r\n";
    std::string cell;
    for (const ExportedCard& card : cards) {
        appendRow(out, cards, card, delimiter, cell);
    }
    return out;
}

bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    std::size_t position = 0;
    int line = 1;
    CsvRecord record;
    // The header is the first record that is not blank.
    std::vector<std::optional<std::size_t>> columns;
    bool found = false;
    while (!found && position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return false;
        }
        found = !isBlankRecord(record);
    }
    if (!found) {
        warn(diagnostics, {fileName, 0}, "empty file: no header, no cards");
        return true;
    }
    if (!readHeader(record, fileName, delimiter, columns, diagnostics)) {
        return false;
    }
    int rowNumber = 0;
    while (position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return false;
        }
        if (isBlankRecord(record)) {
            continue;
        }
        if (record.cells.size() != columns.size()) {
            fail(diagnostics, {fileName, record.line},
                 "row has " + std::to_string(record.cells.size()) + " fields, the header " +
                     std::to_string(columns.size()));
            return false;
        }
        cards.push_back(cardOf(record, columns, fileName, fileIndex, ++rowNumber));
    }
    return true;
}

} // namespace converter
