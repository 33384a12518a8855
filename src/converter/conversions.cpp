#include "converter/conversions.h"

#include "converter/card_building.h"
#include "converter/command_line.h"
#include "converter/csv_table.h"
#include "converter/diagnostics.h"
#include "converter/exported_cards.h"
#include "converter/gedcom_writer.h"
#include "converter/host_files.h"
#include "converter/input_parts.h"
#include "converter/parallel_parts.h"
#include "converter/text_input.h"
#include "converter/vcard_reader.h"
#include "converter/vcard_writer.h"

namespace converter {
namespace {

constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A file as messages name it.
std::string shownName(const std::string& path) {
    return path == STANDARD_STREAM ? "(standard input)" : path;
}

std::string shownOutputName(const std::string& path) {
    return path == STANDARD_STREAM ? "(standard output)" : path;
}

// Cards per part below which formatting in parts does not pay.
constexpr std::size_t CARDS_PER_PART = 256;

// The output in pieces to be written one after the other; vCards and CSV are
// formatted in parts side by side, each piece a range of the cards. A part
// builds its piece apart from the others' (pieces that lie side by side would
// share cache lines) and moves it in at the end.
std::vector<std::string> formatted(const std::vector<ExportedCard>& cards,
                                   const Invocation& invocation) {
    if (invocation.format == Format::GEDCOM) {
        return {gedcomOf(cards)};
    }
    const std::size_t parts = partCountFor(cards.size(), CARDS_PER_PART);
    std::vector<std::string> pieces(parts);
    if (invocation.format == Format::CSV) {
        appendCsvHeader(pieces.front(), invocation.delimiter);
    }
    runParts(parts, [&](std::size_t part) {
        const std::size_t first = partStart(cards.size(), parts, part);
        const std::size_t end = partStart(cards.size(), parts, part + 1);
        std::string piece = std::move(pieces[part]);
        if (invocation.format == Format::CSV) {
            appendCsvRows(piece, cards, first, end, invocation.delimiter);
        } else {
            appendVcards(piece, cards, first, end,
                         invocation.format == Format::VCARD4 ? VcardVersion::V4 : VcardVersion::V3);
        }
        pieces[part] = std::move(piece);
    });
    return pieces;
}

// What Teardown::LEAVE_TO_PROCESS_END leaves: reachable to the end, never
// freed.
struct LeftToProcessEnd {
    std::vector<ExportedCard> exported;
    std::vector<std::string> output;
    CardList cards;
};

LeftToProcessEnd& leftToProcessEnd() {
    static LeftToProcessEnd* const left = new LeftToProcessEnd;
    return *left;
}

void runExport(const Invocation& invocation, Teardown teardown, Diagnostics& diagnostics) {
    const SourcePlace addressPlace{shownName(invocation.addressFile), 0};
    CardList cards;
    std::string reason;
    bool missing = false;
    if (!loadAddressFile(invocation.addressFile, cards, reason, missing)) {
        clearCards(cards);
        fail(diagnostics, addressPlace, "cannot read the address file: " + reason);
        return;
    }
    std::vector<ExportedCard> exported = exportedCardsOf(cards, addressPlace, diagnostics);
    std::vector<std::string> output = formatted(exported, invocation);
    std::string joined;
    for (const std::string& piece : output) {
        joined += piece;
    }
    const std::string& out = invocation.files.front();
    if (!writeWholeFile(out, joined, reason)) {
        fail(diagnostics, {shownOutputName(out), 0}, "cannot write: " + reason);
    }
    if (teardown == Teardown::LEAVE_TO_PROCESS_END) {
        LeftToProcessEnd& left = leftToProcessEnd();
        left.exported = std::move(exported);
        left.output = std::move(output);
        left.cards = cards;
    } else {
        clearCards(cards);
    }
}

// Reads the cards of an input's text, checked already, at once: the way for
// a small text, or for one that cannot be read in parts.
bool readWholeText(std::string_view text, const std::string& name, int fileIndex,
                   const Invocation& invocation, CardBuilder& builder, Diagnostics& diagnostics) {
    reserveForInput(builder, text.size());
    std::size_t count = 0;
    const CardSink sink = [&](const ImportedCard& card) {
        addImportedCard(builder, card);
        ++count;
    };
    const bool read = invocation.format == Format::CSV
                          ? readCsv(text, name, fileIndex, invocation.delimiter, sink, diagnostics)
                          : readVcards(text, name, sink, diagnostics);
    if (read && count == 0) {
        warn(diagnostics, {name, 0}, "holds no card");
    }
    return read;
}

// Reads one input file's cards into the builder, in parts side by side
// where it can; false after an error.
bool readInput(const std::string& path, int fileIndex, const Invocation& invocation,
               CardBuilder& builder, Diagnostics& diagnostics) {
    const std::string name = shownName(path);
    std::string input;
    std::string reason;
    if (!readWholeFile(path, input, reason)) {
        fail(diagnostics, {name, 0}, "cannot read: " + reason);
        return false;
    }
    std::string_view text = input;
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) {
        text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    std::size_t count = 0;
    TextFault fault;
    const PartedReading parted =
        invocation.format == Format::CSV
            ? readCsvInParts(text, name, fileIndex, invocation.delimiter, builder, diagnostics,
                             fault, count)
            : readVcardsInParts(text, name, builder, diagnostics, fault, count);
    if (parted == PartedReading::FAULT) {
        fail(diagnostics, {name, lineOfOffset(text, fault.offset)}, fault.reason);
        return false;
    }
    if (parted == PartedReading::WHOLE) {
        return readWholeText(text, name, fileIndex, invocation, builder, diagnostics);
    }
    if (count == 0) {
        warn(diagnostics, {name, 0}, "holds no card");
    }
    return true;
}

// The cards kept by --append; an address file that does not exist yet has
// none. False with the reason when it cannot be read.
bool loadCardsToKeep(const Invocation& invocation, CardList& cards, std::string& reason) {
    bool missing = false;
    if (!invocation.append || loadAddressFile(invocation.addressFile, cards, reason, missing)) {
        return true;
    }
    clearCards(cards);
    return missing;
}

// Reads every input file into the builder; false after the first error.
bool readInputs(const Invocation& invocation, CardBuilder& builder, Diagnostics& diagnostics) {
    for (std::size_t i = 0; i < invocation.files.size(); ++i) {
        if (!readInput(invocation.files[i], static_cast<int>(i), invocation, builder,
                       diagnostics)) {
            return false;
        }
    }
    return true;
}

// An appending import writes cards that may exist nowhere else (the kept
// ones): forced onto the disk before they replace the old file, as the main
// program saves. A plain import's cards are made from inputs that stay, and
// the old file is given up anyway: renamed alone, as other tools do.
Durability durabilityOf(const Invocation& invocation) {
    return invocation.append ? Durability::FORCED : Durability::RENAMED;
}

// The kept cards are loaded first, for the new cards' ids; an error in
// loading them is told only once the inputs were read, so that an input's
// own error comes first.
void runImport(const Invocation& invocation, Teardown teardown, Diagnostics& diagnostics) {
    CardList cards;
    std::string keptReason;
    const bool kept = loadCardsToKeep(invocation, cards, keptReason);
    CardBuilder builder;
    builder.options.keepCase = invocation.keepCase;
    builder.firstId = cards.count + 1;
    const bool read = readInputs(invocation, builder, diagnostics);
    if (read && !kept) {
        fail(diagnostics, {invocation.addressFile, 0},
             "cannot read the address file: " + keptReason);
    }
    if (read && kept && finishImportedCards(builder, cards, diagnostics)) {
        std::string reason;
        if (!saveAddressFile(invocation.addressFile, cards, durabilityOf(invocation), reason)) {
            fail(diagnostics, {shownOutputName(invocation.addressFile), 0},
                 "cannot write: " + reason);
        }
    }
    discardImportedCards(builder);
    if (teardown == Teardown::LEAVE_TO_PROCESS_END) {
        leftToProcessEnd().cards = cards;
    } else {
        clearCards(cards);
    }
}

} // namespace

RunResult runConverter(const std::vector<std::string>& arguments, const std::string& programName,
                       Teardown teardown) {
    RunResult result;
    const Invocation invocation = parseCommandLine(arguments);
    if (!invocation.usageError.empty()) {
        result.exitCode = EXIT_USAGE;
        result.messages.push_back(programName + ": " + invocation.usageError);
        result.text = usageText(programName);
        return result;
    }
    if (invocation.command == Command::HELP || invocation.command == Command::VERSION) {
        result.text = invocation.command == Command::HELP ? helpText(programName) : versionText();
        return result;
    }
    Diagnostics diagnostics;
    if (invocation.command == Command::EXPORT) {
        runExport(invocation, teardown, diagnostics);
    } else {
        runImport(invocation, teardown, diagnostics);
    }
    result.messages = std::move(diagnostics.messages);
    result.exitCode = diagnostics.failed ? EXIT_FAILED : EXIT_DONE;
    return result;
}

} // namespace converter
