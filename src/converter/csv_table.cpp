#include "converter/csv_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>

#include "converter/card_columns.h"
#include "converter/outside_columns.h"

namespace converter {
namespace {

// The columns of a row: id, fields, slots.
constexpr std::size_t FIELD_COLUMN = 1;
constexpr std::size_t SLOT_COLUMN = FIELD_COLUMN + cards::CARD_FIELD_COUNT;
// The 5 must stay equal to the size of RELATION_LABELS, which columnLabel indexes up to this end.
constexpr std::size_t COLUMN_COUNT = SLOT_COLUMN + 5;

// The column must be below COLUMN_COUNT. The exported header and the recognition of an imported
// one both use these labels, so an exported table reads back. Column 2, for example, is
// FIELD_LABELS[1], "VORNAME".
std::string_view columnLabel(std::size_t column) {
    if (column == 0) {
        return ID_LABEL;
    }
    return column < SLOT_COLUMN ? FIELD_LABELS[column - FIELD_COLUMN]
                                : RELATION_LABELS[column - SLOT_COLUMN];
}

// A byte that makes a cell need quotes wherever it stands.
bool forcesQuotes(char c, char delimiter) {
    return c == delimiter || c == '"' || c == '\r' || c == '\n';
}

// A cell needs quotes for such a byte, or for a blank at an end.
bool needsQuotes(std::string_view text, char delimiter) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        return true;
    }
    return std::any_of(text.begin(), text.end(),
                       [delimiter](char c) { return forcesQuotes(c, delimiter); });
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

// The error is not looked at because it can't occur: a 32-bit int needs at most 11 characters,
// sign included.
void appendNumber(std::string& out, int number) {
    char digits[16];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end);
}

// Given to byteFormsOf to make the table for quoted cells, so that appendCardCell needs no search
// for quotes while copying.
void appendDoublingQuotes(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
}

// How a card's code page 437 text is written as a cell: each byte's UTF-8,
// plain or inside quotes, and whether its UTF-8 forces quotes.
struct CellForms {
    ByteForms plain = byteFormsOf(nullptr);
    ByteForms quoted = byteFormsOf(appendDoublingQuotes);
    std::array<bool, 256> needsQuotes{};
};

CellForms cellFormsFor(char delimiter) {
    CellForms forms;
    for (int code = 0; code < 256; ++code) {
        const ByteForm& form = forms.plain[code];
        forms.needsQuotes[code] =
            std::any_of(form.bytes.begin(), form.bytes.begin() + form.length,
                        [delimiter](char c) { return forcesQuotes(c, delimiter); });
    }
    return forms;
}

// A card's text as a cell: its UTF-8 as appendCell would write it.
void appendCardCell(std::string& out, std::string_view cp437, const CellForms& forms) {
    const auto blank = [&forms](char c) {
        const ByteForm& form = forms.plain[static_cast<unsigned char>(c)];
        return form.length == 1 && form.bytes[0] == ' ';
    };
    const bool quoted = (!cp437.empty() && (blank(cp437.front()) || blank(cp437.back()))) ||
                        std::any_of(cp437.begin(), cp437.end(), [&forms](char c) {
                            return forms.needsQuotes[static_cast<unsigned char>(c)];
                        });
    if (!quoted) {
        appendInForms(out, cp437, forms.plain);
        return;
    }
    out += '"';
    appendInForms(out, cp437, forms.quoted);
    out += '"';
}

void appendRow(std::string& out, const std::vector<ExportedCard>& cards, const ExportedCard& card,
               char delimiter, const CellForms& forms) {
    appendNumber(out, card.id);
    for (const cards::CardField& field : cards::CARD_FIELDS) {
        out += delimiter;
        appendCardCell(out, field.read(*card.card), forms);
    }
    for (const int slot : card.slots) {
        out += delimiter;
        if (slot >= 0) {
            appendNumber(out, cards[slot].id);
        }
    }
    out += "\r\n";
}

// One record of the table: its cells and the line it starts on. Read record
// after record, the cells keep their capacity.
struct CsvRecord {
    int line = 0;
    // The first count are the record's.
    std::vector<std::string> cells;
    std::size_t count = 0;

    std::string_view cell(std::size_t i) const { return cells[i]; }
};

// Starts the record's next cell, empty.
std::string& startCell(CsvRecord& record) {
    if (record.count == record.cells.size()) {
        record.cells.emplace_back();
    }
    std::string& cell = record.cells[record.count++];
    cell.clear();
    return cell;
}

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
    record.count = 0;
    std::string* cell = &startCell(record);
    while (position < text.size()) {
        const char c = text[position];
        if (c == '"' && cell->empty()) {
            if (!readQuoted(text, position, line, *cell, fileName, diagnostics)) {
                return false;
            }
            if (position < text.size() && text[position] != delimiter && text[position] != '\r' &&
                text[position] != '\n') {
                fail(diagnostics, {fileName, line}, "text after a closing quote");
                return false;
            }
            continue;
        }
        if (c != delimiter && c != '\n' && c != '\r') {
            std::size_t end = position + 1;
            while (end < text.size() && text[end] != delimiter && text[end] != '\n' &&
                   text[end] != '\r') {
                ++end;
            }
            cell->append(text, position, end - position);
            position = end;
            continue;
        }
        ++position;
        if (c == delimiter) {
            cell = &startCell(record);
        } else if (c == '\n') {
            ++line;
            return true;
        } else if (position < text.size() && text[position] != '\n') {
            *cell += c;
        }
    }
    return true;
}

bool isBlankRecord(const CsvRecord& record) {
    return record.count == 1 && record.cell(0).empty();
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
    for (std::size_t i = 0; i < header.count; ++i) {
        const std::string_view cell = header.cell(i);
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
        const bool otherDelimiter =
            header.count == 1 && header.cell(0).find_first_of(";,\t") != std::string::npos;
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
    std::string key = csvKeyOf(fileIndex, id);
    for (auto c = key.end() - static_cast<std::ptrdiff_t>(id.size()); c != key.end(); ++c) {
        *c = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    }
    return key;
}

// The card of a row, into card: which column's cell goes to which field, its
// key and its slots.
void readCard(const CsvRecord& record, const std::vector<std::optional<std::size_t>>& columns,
              const std::string& fileName, int fileIndex, int rowNumber, ImportedCard& card) {
    for (std::string& value : card.values) {
        value.clear();
    }
    card.place = {fileName, record.line};
    card.key.clear();
    card.links.clear();
    card.linksAreSlots = true;
    const std::string number = std::to_string(rowNumber);
    std::string_view id = number;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]) {
            continue;
        }
        const std::size_t column = *columns[i];
        const std::string_view cell = record.cell(i);
        if (column == 0) {
            id = trimmed(cell);
        } else if (column < SLOT_COLUMN) {
            card.values[column - FIELD_COLUMN] = cell;
        } else if (const std::string_view target = trimmed(cell); !target.empty()) {
            card.links.push_back(
                {static_cast<LinkKind>(column - SLOT_COLUMN + 1), keyOf(fileIndex, target)});
        }
    }
    if (!id.empty()) {
        card.key = keyOf(fileIndex, id);
    }
}

// How a search for the next row ended: a row, the end of the text, or an error
// (reported already).
enum class RowRead { ROW, END, FAILED };

// The next row that is not blank; it must have as many fields as the header.
RowRead readRow(std::string_view text, std::size_t& position, int& line, char delimiter,
                std::size_t headerSize, CsvRecord& record, const std::string& fileName,
                Diagnostics& diagnostics) {
    while (position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return RowRead::FAILED;
        }
        if (isBlankRecord(record)) {
            continue;
        }
        if (record.count != headerSize) {
            fail(diagnostics, {fileName, record.line},
                 "row has " + std::to_string(record.count) + " fields, the header " +
                     std::to_string(headerSize));
            return RowRead::FAILED;
        }
        return RowRead::ROW;
    }
    return RowRead::END;
}

// How many cells of the header name a column of ours.
std::size_t ownColumnCount(const CsvRecord& header) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < header.count; ++i) {
        count += columnOf(header.cell(i)) ? 1 : 0;
    }
    return count;
}

// The rows of a contacts program's export, after its header, as cards: the
// fields from the columns that the layout names, each row's id its number.
bool readOutsideRows(std::string_view text, std::size_t& position, int& line, char delimiter,
                     const CsvRecord& headerRecord, const std::string& fileName, int fileIndex,
                     const CardSink& sink, Diagnostics& diagnostics) {
    const std::vector<std::string> header(headerRecord.cells.begin(),
                                          headerRecord.cells.begin() +
                                              static_cast<std::ptrdiff_t>(headerRecord.count));
    const OutsideLayout layout = outsideLayoutOf(header);
    if (!layout.unmapped.empty()) {
        std::string names;
        for (const std::string& name : layout.unmapped) {
            names += (names.empty() ? "" : ", ") + quotedForMessage(name);
        }
        warn(diagnostics, {fileName, headerRecord.line},
             "columns that fill no card field, skipped: " + names);
    }
    int rowNumber = 0;
    CsvRecord record;
    ImportedCard card;
    RowRead read = RowRead::ROW;
    while ((read = readRow(text, position, line, delimiter, header.size(), record, fileName,
                           diagnostics)) == RowRead::ROW) {
        for (std::string& value : card.values) {
            value.clear();
        }
        card.place = {fileName, record.line};
        card.key = keyOf(fileIndex, std::to_string(++rowNumber));
        card.links.clear();
        card.linksAreSlots = true;
        OutsideRowNotes notes;
        readOutsideRow(layout, header, std::span(record.cells.data(), record.count), card, notes);
        if (!notes.passedOver.empty()) {
            std::string passed;
            for (const std::string& column : notes.passedOver) {
                passed += (passed.empty() ? "" : ", ") + column;
            }
            warn(diagnostics, card.place,
                 "not kept (the card takes the home or preferred one): " + passed);
        }
        if (!notes.leftOut.empty()) {
            std::string parts;
            for (const std::string& part : notes.leftOut) {
                parts += (parts.empty() ? "" : ", ") + part + " (no room beside the street)";
            }
            warn(diagnostics, card.place, "address: not kept: " + parts);
        }
        sink(card);
    }
    return read == RowRead::END;
}

} // namespace

std::string csvKeyOf(int fileIndex, std::string_view id) {
    std::string key = std::to_string(fileIndex);
    key += '#';
    key += id;
    return key;
}

std::string csvOf(const std::vector<ExportedCard>& cards, char delimiter) {
    std::string out;
    // Space reserved at once for rows of the usual length.
    out.reserve(256 * (cards.size() + 1));
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) {
            out += delimiter;
        }
        appendCell(out, columnLabel(column), delimiter);
    }
    out += "\r\n";
    const CellForms forms = cellFormsFor(delimiter);
    for (const ExportedCard& card : cards) {
        appendRow(out, cards, card, delimiter, forms);
    }
    return out;
}

bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             const CardSink& sink, Diagnostics& diagnostics) {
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
    // A contacts program's export when more of its header's cells name its
    // columns than ours.
    if (outsideLayoutOf(std::span(record.cells.data(), record.count)).columns.size() >
        ownColumnCount(record)) {
        return readOutsideRows(text, position, line, delimiter, record, fileName, fileIndex, sink,
                               diagnostics);
    }
    if (!readHeader(record, fileName, delimiter, columns, diagnostics)) {
        return false;
    }
    int rowNumber = 0;
    ImportedCard card;
    RowRead read = RowRead::ROW;
    while ((read = readRow(text, position, line, delimiter, columns.size(), record, fileName,
                           diagnostics)) == RowRead::ROW) {
        readCard(record, columns, fileName, fileIndex, ++rowNumber, card);
        sink(card);
    }
    return read == RowRead::END;
}

// The sink copies each card because the reader reuses a single one. After an error the list keeps
// the cards read before it.
bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    return readCsv(
        text, fileName, fileIndex, delimiter,
        [&cards](const ImportedCard& card) { cards.push_back(card); }, diagnostics);
}

} // namespace converter
