/*
 * Reads a large vCard text as several pieces through runParts, each into a builder of its own, and
 * appends the results to the caller's builder in file order. The text is cut where a line begins
 * with BEGIN:VCARD; a first pass then counts lines and cards per piece, since line numbers and ids
 * must be known before the pieces are read independently. If the reading does not bear the counts
 * out, the pieces are thrown away and WHOLE tells the caller to read the text in one go, its
 * builder and diagnostics still untouched.
 */
#include "converter/vcard_parts.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "converter/parallel_parts.h"
#include "converter/vcard_reader.h"

namespace converter {
namespace {

// Matched in capitals only, though the reader takes any case; partsStand catches the difference.
constexpr std::string_view BEGIN_LINE = "BEGIN:VCARD";
// Bytes per part below which reading in parts does not pay.
constexpr std::size_t BYTES_PER_PART = 64 * 1024;

// What the first look at a part finds: its first fault, its lines, and the
// vCards it begins (lines that begin with BEGIN:VCARD as written).
struct PartSurvey {
    TextFault fault;
    // Line feeds counted; a last line without one is left out, which can only happen in the last
    // part, whose count no other part needs.
    int lines = 0;
    std::size_t begins = 0;
};

// Takes offsets into the whole text; after a fault both counts stay 0.
PartSurvey surveyOf(std::string_view text, std::size_t begin, std::size_t end) {
    PartSurvey survey;
    survey.fault = findSequenceFault(text, begin, end);
    if (!survey.fault.reason.empty()) {
        return survey;
    }
    for (std::size_t line = begin; line < end;) {
        if (text.substr(line, BEGIN_LINE.size()) == BEGIN_LINE) {
            ++survey.begins;
        }
        const std::size_t lineEnd = text.find('\n', line);
        if (lineEnd == std::string_view::npos || lineEnd >= end) {
            break;
        }
        ++survey.lines;
        line = lineEnd + 1;
    }
    return survey;
}

// One part's reading, in a builder of its own.
struct PartReading {
    CardBuilder builder;
    Diagnostics diagnostics;
    std::size_t cards = 0;
    // Also false when the part ends inside a vCard.
    bool read = false;
};

PartReading readPart(std::string_view part, int linesBefore, const std::string& fileName,
                     const CardBuilder& whole, int firstId) {
    PartReading reading;
    reading.builder.options = whole.options;
    reading.builder.firstId = firstId;
    reserveForInput(reading.builder, part.size());
    // The reader clears and refills one card for each vCard, so the card holds only during this
    // call.
    const CardSink sink = [&reading](const ImportedCard& card) {
        addImportedCard(reading.builder, card);
        ++reading.cards;
    };
    reading.read = readVcardPart(part, linesBefore, fileName, sink, reading.diagnostics);
    return reading;
}

// Whether every part was read and began as many cards as the survey counted
// (the ids of each part's cards were given from those counts).
bool partsStand(const std::vector<PartReading>& readings, const std::vector<PartSurvey>& surveys) {
    for (std::size_t part = 0; part < readings.size(); ++part) {
        const PartReading& reading = readings[part];
        if (!reading.read || reading.cards != surveys[part].begins || reading.builder.outOfMemory) {
            return false;
        }
    }
    return true;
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
        // A card longer than a share makes two shares find the same BEGIN; the edge is kept once,
        // so fewer parts than asked for may result.
        if (found + 1 > edges.back()) {
            edges.push_back(found + 1);
        }
    }
    edges.push_back(text.size());
    return edges;
}

PartedReading readVcardsInParts(std::string_view text, const std::string& fileName,
                                CardBuilder& builder, Diagnostics& diagnostics, TextFault& fault,
                                std::size_t& cards) {
    const std::vector<std::size_t> edges =
        vcardPartEdges(text, partCountFor(text.size(), BYTES_PER_PART));
    const std::size_t parts = edges.size() - 1;
    // A single part gets its full check here; with several, each survey looks for sequence faults
    // in its own bytes.
    fault = parts < 2 ? findTextFault(text) : findUtf16Fault(text);
    if (parts < 2 || !fault.reason.empty()) {
        return fault.reason.empty() ? PartedReading::WHOLE : PartedReading::FAULT;
    }
    std::vector<PartSurvey> surveys(parts);
    // Each call writes only its own element of a vector sized beforehand, so the parts need no
    // lock.
    runParts(parts, [&](std::size_t part) {
        surveys[part] = surveyOf(text, edges[part], edges[part + 1]);
    });
    // Goes in file order, so the earliest faulty part is reported whichever finished first.
    for (const PartSurvey& survey : surveys) {
        if (!survey.fault.reason.empty()) {
            fault = survey.fault;
            return PartedReading::FAULT;
        }
    }
    // Running sums: surveys of 100 and 80 lines give 0, 100, 180; with 10 cards kept, firstId 1
    // and 3 and 2 cards begun, the first ids are 11, 14, 16.
    std::vector<int> linesBefore(parts, 0);
    std::vector<int> firstIds(parts, builder.firstId + static_cast<int>(builder.kept.size()));
    for (std::size_t part = 1; part < parts; ++part) {
        linesBefore[part] = linesBefore[part - 1] + surveys[part - 1].lines;
        firstIds[part] = firstIds[part - 1] + static_cast<int>(surveys[part - 1].begins);
    }
    std::vector<PartReading> readings(parts);
    runParts(parts, [&](std::size_t part) {
        const std::string_view piece = text.substr(edges[part], edges[part + 1] - edges[part]);
        readings[part] = readPart(piece, linesBefore[part], fileName, builder, firstIds[part]);
    });
    // The parts' messages go with them, so reading the whole does not report them twice.
    if (!partsStand(readings, surveys)) {
        for (PartReading& reading : readings) {
            discardImportedCards(reading.builder);
        }
        return PartedReading::WHOLE;
    }
    cards = 0;
    for (PartReading& reading : readings) {
        diagnostics.messages.insert(diagnostics.messages.end(),
                                    std::make_move_iterator(reading.diagnostics.messages.begin()),
                                    std::make_move_iterator(reading.diagnostics.messages.end()));
        appendBuiltCards(builder, reading.builder);
        cards += reading.cards;
    }
    return PartedReading::READ;
}

} // namespace converter
