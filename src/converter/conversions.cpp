#include "converter/conversions.h"

#include <algorithm>
#include <cstdint>

#include "converter/birthday_calendar_writer.h"
#include "converter/card_building.h"
#include "converter/command_line.h"
#include "converter/csv_table.h"
#include "converter/diagnostics.h"
#include "converter/exported_cards.h"
#include "converter/family_graph_writer.h"
#include "converter/file_change_time.h"
#include "converter/gedcom_charsets.h"
#include "converter/gedcom_reader.h"
#include "converter/gedcom_writer.h"
#include "converter/host_files.h"
#include "converter/text_input.h"
#include "converter/vcard_folder.h"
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

// stamp: when the cards last changed, for the birthday calendar.
std::string formatted(const std::vector<ExportedCard>& cards, const Invocation& invocation,
                      std::int64_t stamp, const SourcePlace& place, Diagnostics& diagnostics) {
    switch (invocation.to) {
    case Format::CSV:
        return csvOf(cards, invocation.delimiter);
    case Format::GEDCOM:
        return gedcomOf(cards);
    case Format::ICAL:
        return birthdayCalendarOf(cards, stamp, place, diagnostics);
    case Format::DOT:
        return familyGraphOf(cards);
    case Format::VCARD4:
        return vcardsOf(cards, VcardVersion::V4);
    default:
        return vcardsOf(cards, VcardVersion::V3);
    }
}

// CSV and the birthday calendar write no brothers and sisters, no children;
// only vCard and the birthday calendar write UIDs.
ExportedParts partsWritten(Format format) {
    return {format != Format::CSV && format != Format::ICAL,
            format == Format::VCARD3 || format == Format::VCARD4 || format == Format::ICAL};
}

// Writes the cards to the output in the format --to names; place is where
// the messages about the cards say they are.
void writeCards(const cards::CardList& cards, const Invocation& invocation, std::int64_t stamp,
                const SourcePlace& place, Diagnostics& diagnostics) {
    if (invocation.to == Format::VDIR) {
        exportVcardFolder(exportedCardsOf(cards, place, diagnostics),
                          invocation.vcardVersion == 3 ? VcardVersion::V3 : VcardVersion::V4,
                          invocation.output, diagnostics);
        return;
    }
    const std::string output =
        formatted(exportedCardsOf(cards, place, diagnostics, partsWritten(invocation.to)),
                  invocation, stamp, place, diagnostics);
    std::string reason;
    if (!writeWholeFile(invocation.output, output, reason)) {
        fail(diagnostics, {shownOutputName(invocation.output), 0}, "cannot write: " + reason);
    }
}

void runExport(const Invocation& invocation, Diagnostics& diagnostics) {
    const SourcePlace addressPlace{shownName(invocation.addressFile), 0};
    cards::CardList cards;
    std::string reason;
    bool missing = false;
    if (!loadCardsFromHostFile(invocation.addressFile, cards, reason, missing)) {
        fail(diagnostics, addressPlace, "cannot read the address file: " + reason);
    } else {
        writeCards(cards, invocation, lastChangeOf(invocation.addressFile), addressPlace,
                   diagnostics);
    }
    cards::clearCards(cards);
}

// Reads one input file's cards into the building; false after an error.
bool readInput(const std::string& path, int fileIndex, const Invocation& invocation,
               CardBuilding& building, Diagnostics& diagnostics) {
    const std::string name = shownName(path);
    std::string bytes;
    std::string reason;
    if (!readWholeFile(path, bytes, reason)) {
        fail(diagnostics, {name, 0}, "cannot read: " + reason);
        return false;
    }
    if (invocation.from == Format::GEDCOM && invocation.charset != Charset::UTF8) {
        // --charset latin1 or cp1252 reads the file in that set, whatever its
        // header says.
        bytes = utf8Of(bytes, invocation.charset);
    } else if (invocation.from == Format::GEDCOM) {
        GedcomText decoded = gedcomUtf8Of(bytes);
        if (!decoded.unknownCharset.empty()) {
            warn(diagnostics, {name, 0},
                 "CHAR " + quotedForMessage(decoded.unknownCharset) + " is unknown; read as UTF-8");
        }
        bytes = std::move(decoded.utf8);
    }
    std::string_view text = bytes;
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) {
        text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    // A CSV file is read in its character set whole; a vCard's values each
    // in their own (its reader checks them).
    const bool csv = invocation.from == Format::CSV;
    std::string converted;
    if (csv && invocation.charset != Charset::UTF8) {
        converted = utf8Of(text, invocation.charset);
        text = converted;
    }
    // A GEDCOM file is UTF-8 by now (its character set decoded above).
    const bool gedcom = invocation.from == Format::GEDCOM;
    if (const TextFault fault = csv || gedcom ? findTextFault(text) : findBinaryFault(text);
        !fault.reason.empty()) {
        fail(diagnostics, {name, lineOfOffset(text, fault.offset)}, fault.reason);
        return false;
    }
    const std::size_t before = building.cards.size();
    const CardSink sink = [&building](const ImportedCard& card) {
        addImportedCard(building, card);
    };
    const bool read = csv ? readCsv(text, name, fileIndex, invocation.delimiter, sink, diagnostics)
                      : gedcom ? readGedcom(text, name, fileIndex, sink, diagnostics)
                               : readVcards(text, name, sink, diagnostics, invocation.charset);
    if (read && building.cards.size() == before) {
        warn(diagnostics, {name, 0}, "holds no card");
    }
    return read;
}

// The vCard files of the input folders, in order; false after an error.
bool filesOfFolders(const std::vector<std::string>& folders, std::vector<std::string>& files,
                    Diagnostics& diagnostics) {
    for (const std::string& folder : folders) {
        const std::size_t before = files.size();
        std::string reason;
        if (!vcardFilesOf(folder, files, reason)) {
            fail(diagnostics, {folder, 0}, "cannot read: " + reason);
            return false;
        }
        if (files.size() == before) {
            warn(diagnostics, {folder, 0}, "holds no .vcf file");
        }
    }
    return true;
}

// The files to read: the inputs, or for --from vdir the vCard files of the
// input folders in turn; false after an error.
bool inputFilesOf(const Invocation& invocation, std::vector<std::string>& files,
                  Diagnostics& diagnostics) {
    if (invocation.from != Format::VDIR) {
        files = invocation.inputs;
        return true;
    }
    return filesOfFolders(invocation.inputs, files, diagnostics);
}

// Reads every file's cards into the building; false after the first error.
bool readInputs(const Invocation& invocation, const std::vector<std::string>& files,
                CardBuilding& building, Diagnostics& diagnostics) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!readInput(files[i], static_cast<int>(i), invocation, building, diagnostics)) {
            return false;
        }
    }
    return true;
}

// The cards kept by --append; an address file that does not exist yet has
// none. False with the reason when it cannot be read.
bool loadCardsToKeep(const Invocation& invocation, cards::CardList& cards, std::string& reason) {
    bool missing = false;
    if (!invocation.append ||
        loadCardsFromHostFile(invocation.addressFile, cards, reason, missing)) {
        return true;
    }
    cards::clearCards(cards);
    return missing;
}

// An appending import writes cards that may exist nowhere else (the kept
// ones): forced onto the disk before they replace the old file, as the main
// program saves. A plain import's cards are made from inputs that stay, and
// the old file is given up anyway: renamed alone, as other tools do.
Durability durabilityOf(const Invocation& invocation) {
    return invocation.append ? Durability::FORCED : Durability::RENAMED;
}

// The kept cards are loaded first, for the new cards' ids; an error in
// loading them is reported only once the inputs were read, so that an input's
// own error comes first.
void runImport(const Invocation& invocation, Diagnostics& diagnostics) {
    cards::CardList cards;
    std::string keptReason;
    const bool kept = loadCardsToKeep(invocation, cards, keptReason);
    CardBuilding building;
    building.options.keepCase = invocation.keepCase;
    building.firstId = cards.count + 1;
    std::vector<std::string> files;
    const bool read = inputFilesOf(invocation, files, diagnostics) &&
                      readInputs(invocation, files, building, diagnostics);
    if (read && !kept) {
        fail(diagnostics, {invocation.addressFile, 0},
             "cannot read the address file: " + keptReason);
    }
    if (read && kept && finishImportedCards(building, cards, diagnostics)) {
        std::string reason;
        if (!saveCardsToHostFile(invocation.addressFile, cards, durabilityOf(invocation), reason)) {
            fail(diagnostics, {shownOutputName(invocation.addressFile), 0},
                 "cannot write: " + reason);
        }
    }
    discardImportedCards(building);
    cards::clearCards(cards);
}

// The newest change of the files read: what a birthday calendar converted
// from them is stamped with, as an export is with its address file's.
std::int64_t lastChangeOfFiles(const std::vector<std::string>& files) {
    std::int64_t newest = 0;
    for (const std::string& file : files) {
        newest = std::max(newest, lastChangeOf(file));
    }
    return newest;
}

// Import and export at once: the cards read from the inputs are written to
// the output as the export of their address file would write them. No
// address file is made, so the import's warning that the program enters no
// more cards is left out; the messages about the cards name the output.
void runConvert(const Invocation& invocation, Diagnostics& diagnostics) {
    cards::CardList cards;
    CardBuilding building;
    building.options.keepCase = invocation.keepCase;
    building.options.forAddressFile = false;
    std::vector<std::string> files;
    if (inputFilesOf(invocation, files, diagnostics) &&
        readInputs(invocation, files, building, diagnostics) &&
        finishImportedCards(building, cards, diagnostics)) {
        writeCards(cards, invocation, lastChangeOfFiles(files),
                   {shownOutputName(invocation.output), 0}, diagnostics);
    }
    discardImportedCards(building);
    cards::clearCards(cards);
}

// The files read as cards: export's address file, import's and convert's
// input files. An appending import's address file is read and replaced on
// purpose.
std::vector<std::string> cardInputsOf(const Invocation& invocation) {
    return invocation.command == Command::EXPORT ? std::vector<std::string>{invocation.addressFile}
                                                 : invocation.inputs;
}

// Why the output may not be written: it is the same file as an input (by
// device and inode, so also through a link or another path), which replacing
// it would destroy before it was read whole; empty when it may.
std::string outputOverInput(const Invocation& invocation) {
    const std::string& output =
        invocation.command == Command::IMPORT ? invocation.addressFile : invocation.output;
    const std::optional<FileIdentity> written = plainFileOf(output, StreamSide::OUTPUT);
    if (!written) {
        return {};
    }
    for (const std::string& input : cardInputsOf(invocation)) {
        if (plainFileOf(input, StreamSide::INPUT) == written) {
            return "the output " + shownOutputName(output) + " is the same file as the input " +
                   shownName(input) + "; nothing was written";
        }
    }
    return {};
}

} // namespace

RunResult runConverter(const std::vector<std::string>& arguments, const std::string& programName) {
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
    if (const std::string refusal = outputOverInput(invocation); !refusal.empty()) {
        result.exitCode = EXIT_USAGE;
        result.messages.push_back(programName + ": " + refusal);
        return result;
    }
    Diagnostics diagnostics;
    if (invocation.command == Command::EXPORT) {
        runExport(invocation, diagnostics);
    } else if (invocation.command == Command::IMPORT) {
        runImport(invocation, diagnostics);
    } else {
        runConvert(invocation, diagnostics);
    }
    result.messages = std::move(diagnostics.messages);
    result.exitCode = diagnostics.failed ? EXIT_FAILED : EXIT_DONE;
    return result;
}

} // namespace converter
