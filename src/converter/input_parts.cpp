#include "converter/input_parts.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "converter/csv_table.h"
#include "converter/parallel_parts.h"
#include "converter/vcard_reader.h"

namespace converter {
namespace {

constexpr std::string_view BEGIN_LINE = "BEGIN:VCARD";
// Bytes per part below which reading in parts does not pay.
constexpr std::size_t BYTES_PER_PART = 64 * 1024;

// What the first look at a part finds: its lines, and the cards it begins as
// far as a look at the text tells (the readers must give as many).
struct PartSurvey {
    TextFault fault;
    int lines = 0;
    std::size_t cards = 0;
};

// Counts the line ends from begin to end and the lines beginning there with
// BEGIN:VCARD as written. The line ends are found sixteen bytes at a time
// where the processor has SSE2.
void surveyVcards(std::string_view text, std::size_t begin, std::size_t end, PartSurvey& survey) {
    const auto lineBeginsAt = [&](std::size_t line) {
        // The first letter tells nearly every other line apart without a call.
        if (line < end && text[line] == 'B' && text.substr(line, BEGIN_LINE.size()) == BEGIN_LINE) {
            ++survey.cards;
        }
    };
    lineBeginsAt(begin);
    std::size_t position = begin;
#ifdef __SSE2__
    constexpr std::size_t BLOCK = 16;
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (; position + BLOCK <= end; position += BLOCK) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        for (auto found =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
             found != 0; found &= found - 1) {
            ++survey.lines;
            lineBeginsAt(position + static_cast<std::size_t>(std::countr_zero(found)) + 1);
        }
    }
#endif
    for (; position < end; ++position) {
        if (text[position] == '\n') {
            ++survey.lines;
            lineBeginsAt(position + 1);
        }
    }
}

#ifdef __SSE2__
constexpr std::size_t BLOCK = 16;

// The bytes of the sixteen at data equal to the byte, as bits.
unsigned bytesEqualTo(const char* data, char byte) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}
#endif

// How many times the byte stands from begin to end; sixteen bytes at a time
// where the processor has SSE2.
std::size_t countOf(std::string_view text, std::size_t begin, std::size_t end, char byte) {
    std::size_t count = 0;
#ifdef __SSE2__
    for (; begin + BLOCK <= end; begin += BLOCK) {
        count += static_cast<std::size_t>(std::popcount(bytesEqualTo(text.data() + begin, byte)));
    }
#endif
    for (; begin < end; ++begin) {
        count += text[begin] == byte ? 1 : 0;
    }
    return count;
}

// Counts the lines and the records that are not blank, taking a line feed
// between even quotes for the end of a record.
void surveyCsv(std::string_view text, std::size_t begin, std::size_t end, PartSurvey& survey) {
    bool quoted = false;
    bool empty = true;
    for (std::size_t i = begin; i < end; ++i) {
#ifdef __SSE2__
        // Sixteen bytes without a quote, a line feed or a carriage return
        // only make the record not blank.
        while (i + BLOCK <= end &&
               (bytesEqualTo(text.data() + i, '"') | bytesEqualTo(text.data() + i, '\n') |
                bytesEqualTo(text.data() + i, '\r')) == 0) {
            empty = false;
            i += BLOCK;
        }
        if (i == end) {
            break;
        }
#endif
        const char c = text[i];
        if (c == '\n') {
            ++survey.lines;
            if (!quoted) {
                survey.cards += empty ? 0 : 1;
                empty = true;
            }
            continue;
        }
        quoted = c == '"' ? !quoted : quoted;
        if (c != '\r' || (i + 1 < end && text[i + 1] != '\n')) {
            empty = false;
        }
    }
    survey.cards += empty ? 0 : 1;
}

// How a format's parts are read: the survey of a part from begin to end, and
// the reading of a part (lines and cards before it given) to a sink.
using Survey = void (*)(std::string_view text, std::size_t begin, std::size_t end,
                        PartSurvey& survey);
using PartReader = std::function<bool(std::string_view part, int linesBefore, int cardsBefore,
                                      const CardSink& sink, Diagnostics& diagnostics)>;

// One part's reading, in a builder of its own.
struct PartReading {
    CardBuilder builder;
    Diagnostics diagnostics;
    std::size_t cards = 0;
    bool read = false;
};

PartReading readPart(std::string_view part, int linesBefore, int cardsBefore,
                     const PartReader& reader, const CardBuilder& whole) {
    PartReading reading;
    reading.builder.options = whole.options;
    reading.builder.firstId = whole.firstId + static_cast<int>(builtCount(whole)) + cardsBefore;
    reserveForInput(reading.builder, part.size());
    const CardSink sink = [&reading](const ImportedCard& card) {
        addImportedCard(reading.builder, card);
        ++reading.cards;
    };
    reading.read = reader(part, linesBefore, cardsBefore, sink, reading.diagnostics);
    return reading;
}

// Whether every part was read and gave as many cards as its survey counted
// (the ids and row numbers of each part's cards were given from those counts).
bool partsStand(const std::vector<PartReading>& readings, const std::vector<PartSurvey>& surveys) {
    for (std::size_t part = 0; part < readings.size(); ++part) {
        const PartReading& reading = readings[part];
        if (!reading.read || reading.cards != surveys[part].cards || reading.builder.outOfMemory) {
            return false;
        }
    }
    return true;
}

void appendMessages(Diagnostics& from, Diagnostics& to) {
    to.messages.insert(to.messages.end(), std::make_move_iterator(from.messages.begin()),
                       std::make_move_iterator(from.messages.end()));
}

// A text split at edges (at least three) read in parts: the first part's
// fault check starts at 0 and its lines are counted after firstLinesBefore;
// front holds the messages of what came before the first edge (a header).
PartedReading readInParts(std::string_view text, const std::vector<std::size_t>& edges,
                          int firstLinesBefore, Diagnostics& front, Survey survey,
                          const PartReader& reader, CardBuilder& builder, Diagnostics& diagnostics,
                          TextFault& fault, std::size_t& cards) {
    const std::size_t parts = edges.size() - 1;
    std::vector<PartSurvey> surveys(parts);
    runParts(parts, [&](std::size_t part) {
        PartSurvey found;
        found.fault = findSequenceFault(text, part == 0 ? 0 : edges[part], edges[part + 1]);
        if (found.fault.reason.empty()) {
            survey(text, edges[part], edges[part + 1], found);
        }
        surveys[part] = std::move(found);
    });
    for (const PartSurvey& found : surveys) {
        if (!found.fault.reason.empty()) {
            fault = found.fault;
            return PartedReading::FAULT;
        }
    }
    std::vector<int> linesBefore(parts, firstLinesBefore);
    std::vector<int> cardsBefore(parts, 0);
    for (std::size_t part = 1; part < parts; ++part) {
        linesBefore[part] = linesBefore[part - 1] + surveys[part - 1].lines;
        cardsBefore[part] = cardsBefore[part - 1] + static_cast<int>(surveys[part - 1].cards);
    }
    std::vector<PartReading> readings(parts);
    runParts(parts, [&](std::size_t part) {
        const std::string_view piece = text.substr(edges[part], edges[part + 1] - edges[part]);
        readings[part] = readPart(piece, linesBefore[part], cardsBefore[part], reader, builder);
    });
    if (!partsStand(readings, surveys)) {
        for (PartReading& reading : readings) {
            discardImportedCards(reading.builder);
        }
        return PartedReading::WHOLE;
    }
    appendMessages(front, diagnostics);
    cards = 0;
    for (PartReading& reading : readings) {
        appendMessages(reading.diagnostics, diagnostics);
        appendBuiltCards(builder, reading.builder);
        cards += reading.cards;
    }
    return PartedReading::READ;
}

// The fault check of a text read whole, or of the UTF-16 test before parts.
PartedReading checkWhole(std::string_view text, std::size_t parts, TextFault& fault) {
    fault = parts < 2 ? findTextFault(text) : findUtf16Fault(text);
    return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
}

} // namespace

std::vector<std::size_t> vcardPartEdges(std::string_view text, std::size_t parts) {
    std::vector<std::size_t> edges = {0};
    for (std::size_t part = 1; part < parts; ++part) {
        const std::size_t share = partStart(text.size(), parts, part);
        const std::size_t found = text.find("\n" + std::string(BEGIN_LINE), share);
        if (found == std::string_view::npos) {
            break;
        }
        if (found + 1 > edges.back()) {
            edges.push_back(found + 1);
        }
    }
    edges.push_back(text.size());
    return edges;
}

std::vector<std::size_t> csvPartEdges(std::string_view text, std::size_t rowsStart,
                                      std::size_t parts) {
    std::vector<std::size_t> edges = {rowsStart};
    bool quoted = false;
    std::size_t position = rowsStart;
    for (std::size_t part = 1; part < parts; ++part) {
        const std::size_t share = rowsStart + partStart(text.size() - rowsStart, parts, part);
        // Up to the share only the quotes count, and only whether they are even.
        if (position < share) {
            quoted = countOf(text, position, share, '"') % 2 == 1 ? !quoted : quoted;
            position = share;
        }
        for (; position < text.size() && (quoted || text[position] != '\n'); ++position) {
            quoted = text[position] == '"' ? !quoted : quoted;
        }
        if (position + 1 >= text.size()) {
            break;
        }
        ++position;
        edges.push_back(position);
    }
    edges.push_back(text.size());
    return edges;
}

PartedReading readVcardsInParts(std::string_view text, const std::string& fileName,
                                CardBuilder& builder, Diagnostics& diagnostics, TextFault& fault,
                                std::size_t& cards) {
    const std::vector<std::size_t> edges =
        vcardPartEdges(text, partCountFor(text.size(), BYTES_PER_PART));
    if (checkWhole(text, edges.size() - 1, fault) == PartedReading::FAULT || edges.size() < 3) {
        return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
    }
    const PartReader reader = [&fileName](std::string_view part, int linesBefore, int,
                                          const CardSink& sink, Diagnostics& found) {
        return readVcardPart(part, linesBefore, fileName, sink, found);
    };
    Diagnostics front;
    return readInParts(text, edges, 0, front, surveyVcards, reader, builder, diagnostics, fault,
                       cards);
}

PartedReading readCsvInParts(std::string_view text, const std::string& fileName, int fileIndex,
                             char delimiter, CardBuilder& builder, Diagnostics& diagnostics,
                             TextFault& fault, std::size_t& cards) {
    const std::size_t parts = partCountFor(text.size(), BYTES_PER_PART);
    if (checkWhole(text, parts, fault) == PartedReading::FAULT || parts < 2) {
        return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
    }
    CsvHeader header;
    Diagnostics front;
    if (!readCsvHeader(text, fileName, delimiter, header, front)) {
        fault = findTextFault(text);
        return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
    }
    const std::vector<std::size_t> edges = csvPartEdges(text, header.end, parts);
    if (edges.size() < 3) {
        fault = findTextFault(text);
        return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
    }
    const PartReader reader = [&](std::string_view part, int linesBefore, int cardsBefore,
                                  const CardSink& sink, Diagnostics& found) {
        return readCsvRows(part, linesBefore, cardsBefore, header, fileName, fileIndex, delimiter,
                           sink, found);
    };
    return readInParts(text, edges, header.nextLine - 1, front, surveyCsv, reader, builder,
                       diagnostics, fault, cards);
}

} // namespace converter
