// The converter's passes split into parts side by side give the same bytes
// and the same messages, in the same order, as one pass: the part edges are
// forced to every count from one part to more parts than cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

#include "cards/card_families.h"
#include "cards/card_fields.h"
#include "converter/card_columns.h"
#include "converter/conversions.h"
#include "converter/host_files.h"
#include "converter/parallel_parts.h"
#include "scratch_directory.h"

namespace {

using namespace converter;

// The part counts tried; 0 is one part per processor.
constexpr std::size_t PART_COUNTS[] = {0, 2, 3, 4, 5, 7, 11, 29, 30, 31, 64};

// What one run of the converter gave: its output file, messages and exit code.
struct Outcome {
    std::string output;
    std::vector<std::string> messages;
    int exitCode = 0;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.output == b.output && a.messages == b.messages && a.exitCode == b.exitCode;
}

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "exit " << outcome.exitCode << ", " << outcome.output.size() << " bytes, "
         << outcome.messages.size() << " messages";
}

// Inputs to import, and what they hold.
struct InputCase {
    std::string name;
    // The inputs' texts, read in this order.
    std::vector<std::string> inputs;
};

class ConverterPartsTest : public CardListTest, protected ScratchDirectory {
  protected:
    void TearDown() override {
        setPartCount(0);
        CardListTest::TearDown();
    }

    // Runs the converter in parts parts; "@name" stands for a file of the directory.
    Outcome run(std::size_t parts, std::vector<std::string> arguments) const {
        setPartCount(parts);
        std::filesystem::remove(path("out"));
        for (std::string& argument : arguments) {
            if (argument.starts_with("@")) {
                argument = path(argument.substr(1));
            }
        }
        const RunResult result = runConverter(arguments, "WANDLER.EXE");
        return {read("out"), result.messages, result.exitCode};
    }

    // Imports each case's inputs (with --delimiter ';' for CSV) in one part
    // and in each count of PART_COUNTS.
    void expectSameInAnyNumberOfParts(const std::string& format,
                                      const std::vector<InputCase>& cases) const {
        for (const InputCase& c : cases) {
            std::vector<std::string> arguments = {"import", "--from", format};
            if (format == "csv") {
                arguments.insert(arguments.end(), {"--delimiter", ";"});
            }
            arguments.push_back("@out");
            for (std::size_t i = 0; i < c.inputs.size(); ++i) {
                write("in" + std::to_string(i), c.inputs[i]);
                arguments.push_back("@in" + std::to_string(i));
            }
            const Outcome whole = run(1, arguments);
            ASSERT_FALSE(whole.messages.empty()) << c.name;
            for (const std::size_t parts : PART_COUNTS) {
                EXPECT_EQ(run(parts, arguments), whole) << c.name << " in " << parts << " parts";
            }
        }
    }
};

// Five families of six, with oddities the export warns about spread over the
// list: lengths above the field, dates that are none, a relation to a card
// that does not exist, a card out of place.
void buildOddFamilies() {
    std::string families;
    for (int family = 0; family < 5; ++family) {
        const int b = family * 6;
        const auto id = [b](int n) { return std::to_string(b + n); };
        families += (family > 0 ? ", " : "") + id(1) + "M p" + id(2) + " k" + id(3) + " f" + id(5) +
                    ", " + id(2) + "W p" + id(1) + " k" + id(3) + ", " + id(3) + "M s" + id(4) +
                    " f" + id(1) + " m" + id(2) + ", " + id(4) + "W s" + id(3) + " f" + id(1) +
                    " m" + id(2) + ", " + id(5) + "M k" + id(1) + ", " + id(6) + "W";
    }
    buildFamily(families);
    int position = 0;
    for (CardNode* node = cardList.first; node != nullptr; node = node->next, ++position) {
        PersonCard& card = node->card;
        card.name.set("FAMILIE " + std::to_string(position / 6));
        card.firstName.set("KIND \x84 " + std::to_string(position));
        card.bornOn.set(position % 4 == 0 ? "31.02.1970" : "12.05.1960");
        card.remark.set("A, B; C \\ \"D\"\r\nZWEITE ZEILE");
        if (position % 7 == 3) {
            card.town.length = 200;
        }
        if (position % 9 == 5) {
            card.setRelation(PARTNER, 99);
        }
    }
    cardList.last->card.id = 40;
}

TEST_F(ConverterPartsTest, ExportGivesTheSameBytesAndMessagesInAnyNumberOfParts) {
    buildOddFamilies();
    std::string reason;
    ASSERT_TRUE(
        saveAddressFile(path("cards.adr"), cardList, converter::Durability::RENAMED, reason))
        << reason;
    for (const char* format : {"vcard3", "vcard4", "csv", "gedcom"}) {
        const std::vector<std::string> arguments = {"export", "--to", format, "@cards.adr", "@out"};
        const Outcome whole = run(1, arguments);
        ASSERT_EQ(whole.exitCode, EXIT_DONE) << format;
        ASSERT_GT(whole.messages.size(), 10u) << format;
        for (const std::size_t parts : PART_COUNTS) {
            EXPECT_EQ(run(parts, arguments), whole) << format << " in " << parts << " parts";
        }
    }
}

// A vCard of the card with the id, with the lines given between its UID and its END.
std::string vcard(int id, const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:" + std::to_string(id) + "\r\nN:NAME " +
           std::to_string(id) + ";VORNAME;;;\r\n" + lines + "END:VCARD\r\n";
}

// Ten plain vCards, the first with the id first, related to each other.
std::string plainVcards(int first) {
    std::string text;
    for (int id = first; id < first + 10; ++id) {
        text += vcard(id, "RELATED;TYPE=spouse:urn:uuid:" + std::to_string(id ^ 1) + "\r\n");
    }
    return text;
}

TEST_F(ConverterPartsTest, VcardImportGivesTheSameCardsAndMessagesInAnyNumberOfParts) {
    buildOddFamilies();
    std::string reason;
    ASSERT_TRUE(
        saveAddressFile(path("cards.adr"), cardList, converter::Durability::RENAMED, reason))
        << reason;
    run(1, {"export", "--to", "vcard4", "@cards.adr", "@out"});
    const std::string exported = read("out");
    const std::string longNote = "NOTE:" + std::string(70, 'a') + "\r\n " + std::string(70, 'b') +
                                 "\r\n\r\n BEGIN:VCARD\r\n";
    const std::vector<InputCase> cases = {
        {"an exported file and a card with warnings",
         {exported + vcard(99, "BDAY:19990231\r\nX-ODD:1\r\n")}},
        {"folded lines, one going on with BEGIN:VCARD after an empty line",
         {plainVcards(1) + vcard(11, longNote + "BDAY:1999-02-31\r\nX-ODD:1\r\n") +
          plainVcards(12) + vcard(22, longNote) + plainVcards(23)}},
        {"empty lines and line feeds alone between the cards",
         {plainVcards(1) + "\r\n\n\nBEGIN:VCARD\nUID:x\nFN:A B\nEND:VCARD\n\n" + plainVcards(11)}},
        {"a vCard begun in small letters",
         {plainVcards(1) + "begin:vcard\r\nFN:A\r\nend:vcard\r\n" + plainVcards(11)}},
        {"a vCard without END in the middle",
         {plainVcards(1) + "BEGIN:VCARD\r\nFN:A\r\n" + plainVcards(11)}},
        {"a vCard without END at the end", {plainVcards(1) + plainVcards(11) + "BEGIN:VCARD\r\n"}},
        {"text outside a vCard late in the file",
         {plainVcards(1) + plainVcards(11) + "FN:A\r\n" + plainVcards(21)}},
        {"a line that is no content line",
         {plainVcards(1) + vcard(11, "NOCOLON\r\n") + plainVcards(12)}},
        {"invalid UTF-8 late in the file",
         {plainVcards(1) + plainVcards(11) + vcard(21, "FN:\xC3(\r\n")}},
        {"a control byte late in the file",
         {plainVcards(1) + vcard(11, "FN:\x01\r\n") + plainVcards(12)}},
        {"two files, the same UIDs in both", {plainVcards(1) + plainVcards(11), plainVcards(1)}},
        {"a file without cards after one with", {plainVcards(1), "\r\n"}},
        {"a file read whole, with a warning, between two read in parts",
         {plainVcards(1), vcard(50, "BDAY:19990231\r\n"),
          plainVcards(60) + vcard(70, "BDAY:19990231\r\n")}},
        {"a file of one card, read whole, after one read in parts",
         {plainVcards(1), vcard(50, "RELATED;TYPE=spouse:urn:uuid:1\r\nX-ODD:1\r\n")}},
    };
    expectSameInAnyNumberOfParts("vcard", cases);
}

// CSV rows under ID;NAME;BEMERKUNG;PARTNER, the remark given; the row of each
// id names the one after it as partner.
std::string csvRows(int first, int count, const std::string& remark = "") {
    std::string text;
    for (int id = first; id < first + count; ++id) {
        text += std::to_string(id) + ";NAME " + std::to_string(id) + ";" + remark + ";" +
                std::to_string(id + 1) + "\r\n";
    }
    return text;
}

// CSV rows under NAME;X;PARTNER, numbered from first on; each names the row
// after it as partner.
std::string rowsWithoutIds(int first, int count) {
    std::string text;
    for (int row = first; row < first + count; ++row) {
        text += "NAME " + std::to_string(row) + ";;" + std::to_string(row + 1) + "\r\n";
    }
    return text;
}

TEST_F(ConverterPartsTest, CsvImportGivesTheSameCardsAndMessagesInAnyNumberOfParts) {
    buildOddFamilies();
    std::string reason;
    ASSERT_TRUE(
        saveAddressFile(path("cards.adr"), cardList, converter::Durability::RENAMED, reason))
        << reason;
    run(1, {"export", "--to", "csv", "--delimiter", ";", "@cards.adr", "@out"});
    const std::string exported = read("out");
    const std::string header = "ID;NAME;BEMERKUNG;PARTNER\r\n";
    const std::vector<InputCase> cases = {
        {"an exported file, its remarks quoted over two lines, and an odd row",
         {exported + "99;x;;;;;31.02.1970;;;;;;;;;;;;;;;;;;\r\n"}},
        {"line breaks in quotes everywhere",
         {header + csvRows(1, 5, "\"A\r\nB\"") + csvRows(6, 5, "\"\r\n\r\n\"\"X\"") +
          csvRows(11, 5, "\"\n\"") + "99;\"\xC3\xA9\";;1\r\n"}},
        {"rows numbered without an ID column, an unknown column skipped",
         {"NAME;X;PARTNER\r\n\r\n\r\nA;\"x\r\ny\";2\r\nB;;3\r\n\r\nC;;1\r\n" +
          rowsWithoutIds(4, 20)}},
        {"quotes inside the cells of two rows far apart",
         {header + csvRows(1, 5) + "6;A\"B;;7\r\n" + csvRows(7, 10) + "17;C\"D;;18\r\n" +
          csvRows(18, 10)}},
        {"quotes inside a cell, blank lines and a last row without a line end",
         {header + csvRows(1, 5) + "6;A\"B;\"\";7\r\n\r\n\r\n" + csvRows(7, 5) + "99;Z;;1"}},
        {"a line of a blank and a cell of two quotes alone",
         {header + csvRows(1, 5) + " \r\n\"\"\r\n" + csvRows(6, 5)}},
        {"a quote never closed late in the file",
         {header + csvRows(1, 10) + "11;\"A;;\r\n" + csvRows(12, 5)}},
        {"text after a closing quote",
         {header + csvRows(1, 10) + "11;\"A\"B;;\r\n" + csvRows(12, 5)}},
        {"a row with too few fields", {header + csvRows(1, 10) + "11;A\r\n" + csvRows(12, 5)}},
        {"invalid UTF-8 in the header", {"ID;N\xC3ME\r\n" + csvRows(1, 20)}},
        {"a control byte in the last row", {header + csvRows(1, 20) + "21;\x02;;\r\n"}},
        {"a header without known columns", {"A;B\r\n" + csvRows(1, 20)}},
        {"blank lines alone", {"\r\n\r\n\r\n\r\n"}},
        {"two files with the same ids", {header + csvRows(1, 10), header + csvRows(1, 10)}},
        {"a file of one row, read whole, after one read in parts",
         {header + csvRows(1, 10), header + "5;EINZELN;\"\xC3\xA9\";99\r\n"}},
    };
    expectSameInAnyNumberOfParts("csv", cases);
}

} // namespace
