/*
 * Writes cards as a CSV table and reads such tables back, with one column order shared by both
 * ways: the id, the card's fields, the relation slots. For writing, a table made for the delimiter
 * holds each byte's output form, so that a cell is built by lookup. For reading, a fast reader
 * takes plain one-line records and hands the others to a slower one that understands quotes; both
 * move the same position and line number. The header has to be read first, as it maps cells to
 * columns; each row then becomes a card that goes to a sink. Header and rows can also be read by
 * separate calls, so that the rows may be split into parts.
 */
#include "converter/csv_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <iterator>
#include <optional>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "converter/card_columns.h"

namespace converter {
namespace {

// The columns of a row: id, fields, slots.
constexpr std::size_t FIELD_COLUMN = 1;
// With 18 card fields, column 0 is the id, 1 to 18 are fields and 19 to 23 are slots, 24 in all.
constexpr std::size_t SLOT_COLUMN = FIELD_COLUMN + CARD_FIELD_COUNT;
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

// A blank at either end asks for quotes too, although it is no special character. The test for
// empty text must come first, as front and back need a character.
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
    // Each round copies up to and including a quote, adds a second one and goes on behind it: a"b
    // becomes "a""b" with the outer quotes.
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        out.append(text.substr(0, quote + 1));
        out += '"';
        text.remove_prefix(quote + 1);
    }
    out.append(text);
    out += '"';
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

// How the cells of loaded cards are written: every code page 437 byte as its
// UTF-8, plain or inside quotes, and whether it makes a cell need quotes.
struct CellForms {
    ByteForms plain = byteFormsOf(nullptr);
    ByteForms quoted = byteFormsOf(appendDoublingQuotes);
    std::array<bool, 256> needsQuotes{};
};

// The answer depends on the delimiter, so the table is made anew for each delimiter and then
// serves every row of a call.
CellForms cellFormsFor(char delimiter) {
    CellForms forms;
    for (int code = 0; code < 256; ++code) {
        const ByteForm& form = forms.plain[code];
        const std::string_view utf8(form.bytes.data(), form.length);
        // Judges the UTF-8 form and not the code page byte, because the form is what lands in the
        // file. The braces make a string of these four characters.
        forms.needsQuotes[code] =
            utf8.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string_view::npos;
    }
    return forms;
}

// A card's code page 437 text as a cell, in UTF-8, quoted where appendCell
// would quote it.
void appendCardCell(std::string& out, std::string_view cp437, const CellForms& forms) {
    // Compares the written form as well: a byte counts as a blank if it comes out as a single
    // space, whatever its own code is.
    const auto blank = [&](char c) {
        const ByteForm& form = forms.plain[static_cast<unsigned char>(c)];
        return form.length == 1 && form.bytes[0] == ' ';
    };
    const bool quoted = (!cp437.empty() && (blank(cp437.front()) || blank(cp437.back()))) ||
                        std::any_of(cp437.begin(), cp437.end(), [&](char c) {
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

// The error is not looked at because it can't occur: a 32-bit int needs at most 11 characters,
// sign included.
void appendNumber(std::string& out, int number) {
    char digits[16];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end);
}

// One record of the table: its cells, one after another in characters, and
// the line it starts on. Read record after record, it keeps its room.
struct CsvRecord {
    int line = 0;
    // Views of the text, or of characters for a record with quotes.
    std::vector<std::string_view> cells;
    // For a record read by readQuotedRecord the cells are views into this string, so they hold
    // only until the next read, and a copied record would still point into the old one.
    std::string characters;
    // Where each cell ends in characters, while they are read.
    std::vector<std::size_t> ends;

    std::size_t cellCount() const { return cells.size(); }
    std::string_view cell(std::size_t i) const { return cells[i]; }
};

// Reads a record that lies on one line without quotes or carriage returns
// (but the one before its line feed) as views of the text; false, and
// nothing read, for any other record.
bool readPlainRecord(std::string_view text, std::size_t& position, int& line, char delimiter,
                     CsvRecord& record) {
    // Such a delimiter can't be told from the marks this reader gives up on, so the other reader
    // decides.
    if (delimiter == '"' || delimiter == '\r' || delimiter == '\n') {
        return false;
    }
    // Cutting at the first line feed is right only without quotes. If the line feed lies inside a
    // quoted cell, the opening quote stands before it, and the scan below meets it and gives up.
    const std::size_t lineFeed = text.find('\n', position);
    std::string_view content =
        text.substr(position, lineFeed == std::string_view::npos ? std::string_view::npos
                                                                 : lineFeed - position);
    if (!content.empty() && content.back() == '\r') {
        content.remove_suffix(1);
    }
    record.cells.clear();
    std::size_t start = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: the delimiters among them, and whether a
    // quote or a carriage return stands there.
    constexpr std::size_t BLOCK = 16;
    const __m128i delimiters = _mm_set1_epi8(delimiter);
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i returns = _mm_set1_epi8('\r');
    // Runs only while a full block fits into the content, so the load never reads past the line.
    for (; i + BLOCK <= content.size(); i += BLOCK) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(content.data() + i));
        if (_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, returns))) != 0) {
            return false;
        }
        // Each set bit is a delimiter's place in the block, taken lowest first. Delimiters at 2
        // and 5 give the mask 36; countr_zero yields 2, then 36 & 35 leaves 32, which yields 5.
        // start carries over, so a cell may span several blocks.
        for (auto found =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, delimiters)));
             found != 0; found &= found - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(found));
            record.cells.push_back(content.substr(start, at - start));
            start = at + 1;
        }
    }
#endif
    // Takes the rest that fills no block, or the whole line without SSE2, by the same rules.
    for (; i < content.size(); ++i) {
        const char c = content[i];
        if (c == delimiter) {
            record.cells.push_back(content.substr(start, i - start));
            start = i + 1;
        } else if (c == '"' || c == '\r') {
            return false;
        }
    }
    // The text after the last delimiter is a cell even when empty, so n delimiters give n + 1
    // cells and an empty line gives one empty cell, which isBlankRecord relies on.
    record.cells.push_back(content.substr(start));
    record.line = line;
    // position and line change only here, once the record is known to be plain. After a false they
    // still stand at its start, where readQuotedRecord begins again.
    position = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    line += lineFeed == std::string_view::npos ? 0 : 1;
    return true;
}

// Reads the quoted cell that opens at position (moved past its closing
// quote) into the record; false with an error.
bool readQuoted(std::string_view text, std::size_t& position, int& line, CsvRecord& record,
                const std::string& fileName, Diagnostics& diagnostics) {
    // Kept for the error: an unclosed quote runs to the end of the text, but the place to look at
    // is where it opened.
    const int opened = line;
    for (++position;;) {
        const std::size_t quote = text.find('"', position);
        if (quote == std::string_view::npos) {
            fail(diagnostics, {fileName, opened}, "quote opened here is never closed");
            return false;
        }
        const std::string_view run = text.substr(position, quote - position);
        // Line feeds inside quotes belong to the cell but still count as lines, or later messages
        // would name wrong ones.
        line += static_cast<int>(std::count(run.begin(), run.end(), '\n'));
        record.characters.append(run);
        position = quote + 1;
        // Two quotes in a row stand for one in the cell and the reading goes on; a single one
        // closes it, also at the end of the text.
        if (position < text.size() && text[position] == '"') {
            record.characters += '"';
            ++position;
        } else {
            return true;
        }
    }
}

// Takes the cells out of the record's characters.
void viewCells(CsvRecord& record) {
    // Runs only once the record is complete, because characters may move in memory while it grows
    // and would leave earlier views dangling. With characters "abc" and ends 1 and 3 the cells are
    // "a" and "bc".
    record.cells.clear();
    std::size_t start = 0;
    for (const std::size_t end : record.ends) {
        record.cells.push_back(std::string_view(record.characters).substr(start, end - start));
        start = end;
    }
}

// Reads a record character by character (moved past it); false with an error.
bool readQuotedRecord(std::string_view text, std::size_t& position, int& line, char delimiter,
                      CsvRecord& record, const std::string& fileName, Diagnostics& diagnostics) {
    // Noted before any quoted line feeds move line on, so that messages name the record's first
    // line.
    record.line = line;
    record.characters.clear();
    record.ends.clear();
    std::size_t cellStart = 0;
    const auto endCell = [&] {
        record.ends.push_back(record.characters.size());
        cellStart = record.characters.size();
    };
    while (position < text.size()) {
        // A quote opens a quoted cell only while nothing of the cell has been read; further in, as
        // in ab"c, it is an ordinary character.
        if (text[position] == '"' && record.characters.size() == cellStart) {
            if (!readQuoted(text, position, line, record, fileName, diagnostics)) {
                return false;
            }
            // Only a delimiter, a line end or the end of the text may follow a closing quote. The
            // next round then finds an empty run and handles that character.
            if (position < text.size() && text[position] != delimiter && text[position] != '\r' &&
                text[position] != '\n') {
                fail(diagnostics, {fileName, line}, "text after a closing quote");
                return false;
            }
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && text[end] != delimiter && text[end] != '\n' &&
               text[end] != '\r') {
            ++end;
        }
        record.characters.append(text, position, end - position);
        position = end;
        // The text may end without a line feed; the last cell is then closed after the loop.
        if (position == text.size()) {
            break;
        }
        const char c = text[position++];
        if (c == delimiter) {
            endCell();
        } else if (c == '\n') {
            ++line;
            endCell();
            viewCells(record);
            return true;
        } else if (position < text.size() && text[position] != '\n') {
            // Keeps a carriage return that stands inside a cell. One before a line feed or at the
            // very end of the text is dropped as part of the line end.
            record.characters += c;
        }
    }
    // Also reached when the text stops right after a delimiter: "a," gives "a" and an empty cell,
    // just as the plain reader does.
    endCell();
    viewCells(record);
    return true;
}

// Reads the record at position (moved past it); false with an error.
bool readRecord(std::string_view text, std::size_t& position, int& line, char delimiter,
                CsvRecord& record, const std::string& fileName, Diagnostics& diagnostics) {
    // The order matters for more than speed: the plain reader reports nothing and leaves position
    // and line alone when it declines, and only the second reader can raise an error.
    return readPlainRecord(text, position, line, delimiter, record) ||
           readQuotedRecord(text, position, line, delimiter, record, fileName, diagnostics);
}

// A line holding just "" counts as blank too, and in a table of one column so does a row whose
// cell is empty.
bool isBlankRecord(const CsvRecord& record) {
    return record.cellCount() == 1 && record.cells.front().empty();
}

// Changes only a to z, independent of the locale, and cuts blanks at both ends: " Name " becomes
// "NAME". Text of nothing but blanks ends up empty.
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
    for (std::size_t i = 0; i < header.cellCount(); ++i) {
        const std::string_view cell = header.cell(i);
        std::optional<std::size_t> column = columnOf(cell);
        // Two columns for one field would leave it open which value counts, so the file is refused
        // instead.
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
        // Unknown columns are added as well, without a value, so that an index into columns is
        // also the index of the cell in every row.
        columns.push_back(column);
    }
    if (!anyKnown) {
        // A header read as one single cell that contains a common delimiter suggests a wrong
        // setting: "ID;NAME" read with ',' matches no label and gets the hint.
        const bool otherDelimiter =
            header.cellCount() == 1 && header.cell(0).find_first_of(";,\t") != std::string::npos;
        fail(diagnostics, {fileName, header.line},
             std::string("the header names no card field (ID, ANREDE, VORNAME, NAME, ...)") +
                 (otherDelimiter ? "; is the delimiter another than '" + std::string(1, delimiter) +
                                       "'? (--delimiter)"
                                 : ""));
        return false;
    }
    return true;
}

// A cell as an id: without the blanks at its ends.
std::string_view idOf(std::string_view cell) {
    // A cell of blanks alone gives an empty id, which callers take as none. For " 12 " the first
    // and last other characters are at 1 and 2, so two characters from 1 are kept.
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return cell.substr(first, cell.find_last_not_of(' ') + 1 - first);
}

// The key (csvKeyOf) of the id in the file, the id in capitals, into key.
void keyOf(int fileIndex, std::string_view id, std::string& key) {
    // The file's index keeps equal ids of different files apart: "a7" in file 0 becomes "0#A7".
    // Capitals let a slot name an id in either case.
    key.clear();
    appendNumber(key, fileIndex);
    key += '#';
    for (const char c : id) {
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

// Expects as many cells as columns, which readRows checks before. The card is cleared first
// because it is reused from row to row.
void readCard(const CsvRecord& record, const std::vector<std::optional<std::size_t>>& columns,
              const std::string& fileName, int fileIndex, int rowNumber, ImportedCard& card) {
    clearImportedCard(card);
    card.place.file = fileName;
    card.place.line = record.line;
    card.linksAreSlots = true;
    char number[16];
    // A table without an id column numbers its rows, so its third row gets the id "3". The view
    // points into number, which lives as long as this call.
    std::string_view id(number, std::to_chars(std::begin(number), std::end(number), rowNumber).ptr);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i]) {
            continue;
        }
        const std::size_t column = *columns[i];
        const std::string_view cell = record.cell(i);
        if (column == 0) {
            // Replaces the row number even if the cell is empty; the card then gets no key below.
            id = idOf(cell);
        } else if (column < SLOT_COLUMN) {
            // Field text is taken as it stands, blanks included; only ids are trimmed.
            card.values[column - FIELD_COLUMN] = cell;
        } else if (const std::string_view target = idOf(cell); !target.empty()) {
            ImportedLink& link = card.links.emplace_back();
            // Kinds count from 1 in the order of the slot columns: the "KIND" column is 21, and 21
            // - 19 + 1 gives 3.
            link.kind = static_cast<LinkKind>(column - SLOT_COLUMN + 1);
            // Built just like a card's own key, so a slot can name a row further down that has not
            // been read yet.
            keyOf(fileIndex, target, link.target);
        }
    }
    if (!id.empty()) {
        keyOf(fileIndex, id, card.key);
    }
}

} // namespace

// Takes the id as given, without trimming or capitals, so it matches the keys made by keyOf only
// for an id already in that form.
std::string csvKeyOf(int fileIndex, std::string_view id) {
    return std::to_string(fileIndex) + "#" + std::string(id);
}

void appendCsvHeader(std::string& out, char delimiter) {
    for (std::size_t column = 0; column < COLUMN_COUNT; ++column) {
        if (column > 0) {
            out += delimiter;
        }
        // Labels go through the quoting as well, since a delimiter such as '-' occurs in
        // "GEB-NAME".
        appendCell(out, columnLabel(column), delimiter);
    }
    out += "\r\n";
}

void appendCsvRows(std::string& out, const std::vector<ExportedCard>& cards, std::size_t first,
                   std::size_t end, char delimiter) {
    // A guess of 256 bytes a row that saves regrowing; longer rows still fit, as the string grows
    // when needed.
    out.reserve(out.size() + (end - first) * 256);
    const CellForms forms = cellFormsFor(delimiter);
    // end is not included, so rows of neighbouring ranges can be joined without a gap or a repeat.
    for (std::size_t i = first; i < end; ++i) {
        const ExportedCard& card = cards[i];
        appendNumber(out, card.id);
        for (const CardField& field : CARD_FIELDS) {
            out += delimiter;
            appendCardCell(out, field.read(*card.card), forms);
        }
        for (const int slot : card.slots) {
            out += delimiter;
            // A slot is an index into cards, not an id, so the whole list is needed even for a
            // range of rows. A negative one means no relation and leaves an empty cell behind its
            // delimiter.
            if (slot >= 0) {
                appendNumber(out, cards[slot].id);
            }
        }
        out += "\r\n";
    }
}

std::string csvOf(const std::vector<ExportedCard>& cards, char delimiter) {
    std::string out;
    out.reserve(256);
    appendCsvHeader(out, delimiter);
    appendCsvRows(out, cards, 0, cards.size(), delimiter);
    return out;
}

// The sink copies each card because the reader reuses a single one. After an error the list keeps
// the cards read before it.
bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             std::vector<ImportedCard>& cards, Diagnostics& diagnostics) {
    return readCsv(
        text, fileName, fileIndex, delimiter,
        [&cards](const ImportedCard& card) { cards.push_back(card); }, diagnostics);
}

namespace {

// Reads records from the start of text up to the header and the header;
// found tells whether there is one. False with an error.
bool readHeaderRecords(std::string_view text, const std::string& fileName, char delimiter,
                       CsvHeader& header, bool& found, Diagnostics& diagnostics) {
    found = false;
    header.columns.clear();
    std::size_t position = 0;
    int line = 1;
    CsvRecord record;
    while (position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return false;
        }
        if (isBlankRecord(record)) {
            // Blank lines before the header are skipped, yet they count for the line numbers.
            continue;
        }
        found = true;
        // Where the rows begin, together with the line number there: a blank first line and a
        // header on the second give nextLine 3.
        header.end = position;
        header.nextLine = line;
        return readHeader(record, fileName, delimiter, header.columns, diagnostics);
    }
    // Not an error: the text held nothing but blank records, and found stays false.
    return true;
}

// Reads the rows from position on (line its line, rowNumber the rows before).
bool readRows(std::string_view text, std::size_t position, int line, int rowNumber,
              const CsvHeader& header, const std::string& fileName, int fileIndex, char delimiter,
              const CardSink& sink, Diagnostics& diagnostics) {
    const std::vector<std::optional<std::size_t>>& columns = header.columns;
    // Record and card are reused for all rows to keep their memory, so a sink must take what it
    // needs before it returns.
    CsvRecord record;
    ImportedCard card;
    while (position < text.size()) {
        if (!readRecord(text, position, line, delimiter, record, fileName, diagnostics)) {
            return false;
        }
        if (isBlankRecord(record)) {
            continue;
        }
        // Without this check a short row would make readCard reach past its cells. Rows before the
        // faulty one have already gone to the sink.
        if (record.cellCount() != columns.size()) {
            fail(diagnostics, {fileName, record.line},
                 "row has " + std::to_string(record.cellCount()) + " fields, the header " +
                     std::to_string(columns.size()));
            return false;
        }
        // Counts only rows that are not blank, so the ids given to rows without an id column have
        // no gaps.
        readCard(record, columns, fileName, fileIndex, ++rowNumber, card);
        sink(card);
    }
    return true;
}

} // namespace

bool readCsv(std::string_view text, const std::string& fileName, int fileIndex, char delimiter,
             const CardSink& sink, Diagnostics& diagnostics) {
    CsvHeader header;
    bool found = false;
    if (!readHeaderRecords(text, fileName, delimiter, header, found, diagnostics)) {
        return false;
    }
    // A file without a header is accepted with a warning, so an import goes on with its other
    // files.
    if (!found) {
        warn(diagnostics, {fileName, 0}, "empty file: no header, no cards");
        return true;
    }
    return readRows(text, header.end, header.nextLine, 0, header, fileName, fileIndex, delimiter,
                    sink, diagnostics);
}

bool readCsvHeader(std::string_view text, const std::string& fileName, char delimiter,
                   CsvHeader& header, Diagnostics& diagnostics) {
    bool found = false;
    // False stands for an error or for a missing header; in the second case no message is added
    // here.
    return readHeaderRecords(text, fileName, delimiter, header, found, diagnostics) && found;
}

bool readCsvRows(std::string_view part, int linesBefore, int rowsBefore, const CsvHeader& header,
                 const std::string& fileName, int fileIndex, char delimiter, const CardSink& sink,
                 Diagnostics& diagnostics) {
    return readRows(part, 0, linesBefore + 1, rowsBefore, header, fileName, fileIndex, delimiter,
                    sink, diagnostics);
}

} // namespace converter
