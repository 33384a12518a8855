/*
 * Runs the converter's command line inside the test process and checks exit code, messages,
 * printed text and the files left behind. Each test starts in its own scratch directory; an
 * argument beginning with "@" stands for a file there, and expected messages spell the same file
 * with path(). Commands build on one another: an import writes the address file that a later
 * export reads back as CSV or another format, so set-up runs are asserted and their order matters.
 * The last two tests go below the commands and compare loadCardsFromHostFile with the program's
 * own record loader, and a stream with a disk file. An address file is a plain run of 345-byte
 * records, which is where the sizes in the checks come from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/dos_services.h"
#include "converter/conversions.h"
#include "converter/host_files.h"
#include "machine/code_page_437.h"
#include "machine/dos_errors.h"
#include "machine/dos_files.h"
#include "machine/drives.h"
#include "records/address_records.h"
#include "scratch_directory.h"

namespace {

// Each test works in an empty temporary directory.
class ConverterCommandsTest : public ::testing::Test, protected ScratchDirectory {
  protected:
    // Counts what lies directly in the scratch directory, links and folders included but not what
    // is inside folders. Tests compare the count to show that a refused run left no new or
    // half-written file behind.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(
            std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()));
    }
};

// One wrong command line and the complaint it must give, without the "WANDLER.EXE: " prefix that
// the test puts in front.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
};

// Each wrong command line must give the usage exit code, exactly one message and the usage text.
// Afterwards the help and version outputs are sampled.
TEST_F(ConverterCommandsTest, RefusesWrongUsageWithExitCode2) {
    // The names a, b, c and d are bare words that no test creates: the complaint must be about
    // usage, not about a file that cannot be read. Both spellings of an option, "--to gedcom" and
    // "--to=gedcom", have to reach the same check.
    const UsageCase cases[] = {
        {{}, "a command is missing (export, import or convert)"},
        {{"change", "a"}, "unknown command 'change' (export, import or convert)"},
        {{"export"}, "export takes an address file and at most one output file"},
        {{"export", "a", "b", "c"}, "export takes an address file and at most one output file"},
        {{"export", "--to", "pdf", "a"},
         "--to needs one of vcard3, vcard4, csv, gedcom, ical, dot, vdir, not 'pdf'"},
        {{"export", "--to", "dot", "--delimiter", ";", "a"}, "--delimiter is for csv only"},
        {{"export", "--from", "csv", "a"}, "--from belongs to import; export takes --to"},
        {{"export", "--to=gedcom", "--delimiter", ";", "a"}, "--delimiter is for csv only"},
        {{"export", "--to", "csv", "--delimiter", ";;", "a"},
         "--delimiter needs one character other than a quote or a line break, such as ';'"},
        {{"export", "--append", "a"}, "unknown option --append"},
        {{"import", "a", "b"}, "import needs --from vcard, csv, gedcom or vdir"},
        {{"import", "--from", "vcard3", "a", "b"},
         "--from needs one of vcard, csv, gedcom, vdir, not 'vcard3'"},
        {{"import", "--from", "csv", "a"},
         "import takes an address file and at least one input file"},
        {{"import", "--from", "csv", "--append", "-", "b"},
         "--append needs an address file, not the standard output"},
        {{"import", "--from", "csv", "--charset", "koi8-r", "a", "b"},
         "--charset needs one of utf-8, latin1, cp1252, not 'koi8-r'"},
        {{"import", "--from", "csv", "a", "b", "--charset"},
         "--charset needs one of utf-8, latin1, cp1252"},
        {{"export", "--charset", "latin1", "a"}, "unknown option --charset"},
        {{"export", "--to", "vdir", "a"}, "--to vdir takes an address file and a folder"},
        {{"export", "--to", "vdir", "a", "-"}, "--to vdir takes an address file and a folder"},
        {{"export", "--to", "vcard4", "--version", "4", "a"}, "--version is for vdir only"},
        {{"export", "--to", "vdir", "--version", "2.1", "a", "d"},
         "--version needs 3 or 4, not '2.1'"},
        {{"export", "a", "d", "--version"}, "--version needs 3 or 4"},
        {{"import", "--from", "vdir", "--version", "3", "a", "d"}, "unknown option --version"},
        {{"import", "--from", "vdir", "a", "d", "-"},
         "--from vdir reads folders, not the standard input"},
        {{"import", "--from", "vdir", "--delimiter", ";", "a", "d"}, "--delimiter is for csv only"},
        {{"convert", "--to", "csv", "a", "b"}, "convert needs --from vcard, csv, gedcom or vdir"},
        {{"convert", "--from", "vcard", "a"},
         "convert takes at least one input file and an output file"},
        {{"convert", "--from", "vcard", "--to", "vcard", "a", "b"},
         "--to needs one of vcard3, vcard4, csv, gedcom, ical, dot, vdir, not 'vcard'"},
        {{"convert", "--from", "vcard3", "a", "b"},
         "--from needs one of vcard, csv, gedcom, vdir, not 'vcard3'"},
        {{"convert", "--from", "vcard", "--append", "a", "b"}, "unknown option --append"},
        {{"convert", "--from", "vcard", "--to", "vdir", "a", "-"},
         "--to vdir writes a folder, not the standard output"},
        {{"convert", "--from", "vdir", "--to", "csv", "d", "-", "out.csv"},
         "--from vdir reads folders, not the standard input"},
        {{"convert", "--from", "vcard", "--to", "gedcom", "--delimiter", ";", "a", "b"},
         "--delimiter is for csv only"},
        {{"convert", "--from", "csv", "--to", "vcard4", "--version", "4", "a", "b"},
         "--version is for vdir only"},
    };
    for (const UsageCase& c : cases) {
        const converter::RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, converter::EXIT_USAGE) << c.message;
        // Asserted, because messages[0] is read next and would be out of bounds if nothing was
        // reported.
        ASSERT_EQ(result.messages.size(), 1u) << c.message;
        EXPECT_EQ(result.messages[0], "WANDLER.EXE: " + c.message);
        EXPECT_NE(result.text.find("Usage: WANDLER.EXE export"), std::string::npos);
    }
    // Help is a successful run, unlike the refusals above, although both print usage. Short
    // fragments are searched for, so the rest of the help text can change freely.
    EXPECT_EQ(run({"--help"}).exitCode, converter::EXIT_DONE);
    EXPECT_NE(run({"--help"}).text.find("BERUF is TITLE"), std::string::npos);
    EXPECT_NE(run({"--help"}).text.find("--to ical     iCalendar"), std::string::npos);
    EXPECT_NE(run({"--help"}).text.find("--to dot      the family as a Graphviz graph"),
              std::string::npos);
    EXPECT_NE(run({"--help"}).text.find("--charset NAME the character set of the IN files"),
              std::string::npos);
    EXPECT_NE(run({"--help"}).text.find("--to vdir     the folder OUT"), std::string::npos);
    // In first place --version asks for the program's version; after export it is an option that
    // needs a value, 3 or 4, as the table above shows.
    EXPECT_EQ(run({"--version"}).text, "WANDLER.EXE (SippKart) 1.0\n");
}

// The birthday calendar's DTSTAMP is the time the address file was last
// changed: the same for every export of the file, and later after a change.
TEST_F(ConverterCommandsTest, StampsTheBirthdaysWithTheTimeTheAddressFileChanged) {
    write("a.csv", "NAME,GEBOREN AM\nMEIER,12.05.1960\n");
    ASSERT_EQ(run({"import", "--from", "csv", "@book.adr", "@a.csv"}).exitCode, 0);
    // The first entry is the access time, left as it is by UTIME_OMIT, the second the modification
    // time. Setting it by hand gives a known stamp: 1700000000 seconds after the epoch is
    // 2023-11-14 22:13:20 UTC.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("book.adr").c_str(), times, 0), 0);
    ASSERT_EQ(run({"export", "--to", "ical", "@book.adr", "@one.ics"}).exitCode, 0);
    ASSERT_EQ(run({"export", "--to=ical", "@book.adr", "@two.ics"}).exitCode, 0);
    // The line breaks on both sides make the search match the whole line, so a stamp with anything
    // added would fail.
    EXPECT_NE(read("one.ics").find("\r\nDTSTAMP:20231114T221320Z\r\n"), std::string::npos);
    // Two exports of an unchanged file must agree byte for byte; a stamp taken from the clock
    // could differ between them.
    EXPECT_EQ(read("one.ics"), read("two.ics"));
    // Sixty seconds later, so the expected stamp moves from 221320 to 221420. The second calendar
    // is exported again over its old content.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {1700000060, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("book.adr").c_str(), later, 0), 0);
    ASSERT_EQ(run({"export", "--to", "ical", "@book.adr", "@two.ics"}).exitCode, 0);
    EXPECT_NE(read("two.ics").find("\r\nDTSTAMP:20231114T221420Z\r\n"), std::string::npos);
    ASSERT_EQ(run({"export", "--to", "dot", "@book.adr", "@family.dot"}).exitCode, 0);
    EXPECT_TRUE(read("family.dot").starts_with("digraph Familie {\n"));
}

// Without anyone to have a birthday the calendar is written with a warning.
TEST_F(ConverterCommandsTest, WarnsOfABirthdayCalendarWithoutEvents) {
    // Each row misses one condition: MEIER is not known to be dead but has no birth date, KRAUSE
    // has a birth date but has died.
    write("a.csv", "NAME,GEBOREN AM,GESTORBEN AM\nMEIER,,\nKRAUSE,01.05.1930,17.06.1990\n");
    ASSERT_EQ(run({"import", "--from", "csv", "@book.adr", "@a.csv"}).exitCode, 0);
    // An empty calendar is a warning and not a failure: the exit code stays EXIT_DONE and the
    // output file is still written.
    const converter::RunResult result = run({"export", "--to", "ical", "@book.adr", "@out.ics"});
    EXPECT_EQ(result.exitCode, converter::EXIT_DONE);
    EXPECT_EQ(result.messages, std::vector<std::string>{path("book.adr") +
                                                        ": warning: no living person has a "
                                                        "full birth date; the calendar is empty"});
    EXPECT_EQ(read("out.ics").find("BEGIN:VEVENT"), std::string::npos);
}

// Appends to a missing file, then appends the same input twice in one run, and checks that the
// partner numbers are moved along with the cards.
TEST_F(ConverterCommandsTest, AppendsToAnAddressFileThatDoesNotExistYet) {
    // PARTNER counts the rows of its own file: ANNA is row 1 and names row 2, OTTO is row 2 and
    // names row 1.
    write("a.csv", "NAME,VORNAME,PARTNER\nMEIER,ANNA,2\nMEIER,OTTO,1\n");
    ASSERT_EQ(run({"import", "--from", "csv", "--append", "@book.adr", "@a.csv"}).exitCode, 0);
    // Two cards are kept and the input is given twice, so its copies become cards 3 and 4 and then
    // cards 5 and 6.
    ASSERT_EQ(run({"import", "--from=csv", "--append", "@book.adr", "@a.csv", "@a.csv"}).exitCode,
              0);
    ASSERT_EQ(run({"export", "--to", "csv", "@book.adr", "@out.csv"}).exitCode, 0);
    const std::string csv = read("out.csv");
    // The first copy keeps its numbers, so ANNA, card 1, still names 2. In the last copy four
    // cards lie ahead: ANNA is card 5 and names 1 + 4 = 5 from OTTO's side, while she herself
    // names 2 + 4 = 6.
    for (const char* row : {"\r\n1,,ANNA,MEIER,,", ",2,,,,\r\n", "\r\n5,,ANNA,MEIER,", ",6,,,,\r\n",
                            "\r\n6,,OTTO,MEIER,", ",5,,,,\r\n"}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row << " in\n" << csv;
    }
    // Two cards from the first run and four from the second, one 345-byte record each.
    EXPECT_EQ(read("book.adr").size(), 6u * 345);
}

// GEDCOM in the set its header names (here ANSEL, and ANSI), with --append
// as for the other formats: each file's families among its own cards.
TEST_F(ConverterCommandsTest, ImportsGedcomInTheSetItsHeaderNames) {
    // ANSEL puts an accent before its letter, so the bytes E8 and u together are ü. The family
    // record makes Hans the father of Jürgen, which the export must show as numbers in both rows.
    write("ansel.ged", "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Hans /M\xE8uller/\n"
                       "0 @I2@ INDI\n1 NAME J\xE8urgen /M\xE8uller/\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
    // In the ANSI set E9 is é and DF is ß. The e after DF is written as \x65 because a plain e
    // would be read as one more digit of the hexadecimal escape.
    write("ansi.ged", "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Gr\xE9ta /Stra\xDF\x65/\n0 TRLR\n");
    ASSERT_EQ(run({"import", "--from", "gedcom", "@book.adr", "@ansel.ged"}).exitCode, 0);
    // With --keep-case the appended name stays Gréta, while the names of the first import, made
    // without it, come out in capitals.
    ASSERT_EQ(run({"import", "--from=gedcom", "--append", "--keep-case", "@book.adr", "@ansi.ged"})
                  .exitCode,
              0);
    ASSERT_EQ(run({"export", "--to", "csv", "@book.adr", "@out.csv"}).exitCode, 0);
    const std::string csv = read("out.csv");
    // Card 1 refers to its child as 2 and card 2 to its father as 1. The appended person becomes
    // card 3, behind the two cards that were kept.
    for (const char* row : {"\r\n1,,HANS,M\xC3\x9CLLER,", ",2,,\r\n", "\r\n2,,J\xC3\x9CRGEN,",
                            ",,,1,\r\n", "\r\n3,,Gr\xC3\xA9ta,Stra\xC3\x9F\x65,"}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row << " in\n" << csv;
    }
    EXPECT_NE(run({"--help"}).text.find("--from gedcom GEDCOM 5.5"), std::string::npos);

    // A header that names the wrong set is overruled by --charset.
    write("latin1.ged",
          "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME J\xFCrgen /M\xFCller/\n0 TRLR\n");
    // The header says UTF-8, but the byte FC cannot occur in UTF-8 text, so the import must fail
    // rather than store a damaged name.
    EXPECT_EQ(run({"import", "--from", "gedcom", "@other.adr", "@latin1.ged"}).exitCode,
              converter::EXIT_FAILED);
    // The same file and the same output name as in the failed run; the added --charset is the one
    // difference.
    ASSERT_EQ(
        run({"import", "--from", "gedcom", "--charset", "latin1", "@other.adr", "@latin1.ged"})
            .exitCode,
        0);
    ASSERT_EQ(run({"export", "--to", "csv", "@other.adr", "@other.csv"}).exitCode, 0);
    EXPECT_NE(read("other.csv").find(",J\xC3\x9CRGEN,M\xC3\x9CLLER,"), std::string::npos)
        << read("other.csv");
}

// The cards to keep are read before the inputs, for the new ids, but an
// address file that cannot be read is only reported once the inputs were.
TEST_F(ConverterCommandsTest, TellsAnUnreadableAddressFileToAppendToAfterTheInputs) {
    // One whole record and seven bytes of a second: a length that is no multiple of 345 makes the
    // address file invalid.
    write("short.adr", std::string(345 + 7, 'x'));
    write("a.csv", "NAME\nMEIER\n");
    write("open.csv", "NAME\n\"MEIER\n");
    const std::string refused = path("short.adr") + ": error: cannot read the address file: "
                                                    "FEHLER: UNG\xC3\x9CLTIGES DATEIFORMAT";
    const struct {
        std::string input;
        std::vector<std::string> messages;
    } cases[] = {
        {"@open.csv", {path("open.csv") + ":2: error: quote opened here is never closed"}},
        {"@a.csv", {refused}},
    };
    for (const auto& c : cases) {
        const converter::RunResult result =
            run({"import", "--from", "csv", "--append", "@short.adr", c.input});
        EXPECT_EQ(result.exitCode, converter::EXIT_FAILED) << c.input;
        EXPECT_EQ(result.messages, c.messages) << c.input;
        // In both cases the address file must keep its bytes, since an append rewrites the file
        // the user already has.
        EXPECT_EQ(read("short.adr"), std::string(345 + 7, 'x')) << c.input;
    }
}

// A note far longer than its field must be shortened and reported, with the import still
// succeeding.
TEST_F(ConverterCommandsTest, CutsAVeryLongLineToItsFieldWithAWarning) {
    // The note is lowercase, and the import below uses --keep-case so that the stored text can be
    // compared with plain n characters.
    write("long.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lang;Lena;;;\r\nNOTE:" +
                          std::string(10000, 'n') + "\r\nEND:VCARD\r\n");
    const converter::RunResult result =
        run({"import", "--from", "vcard", "--keep-case", "@book.adr", "@long.vcf"});
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find("long.vcf:1: warning: card 1 (Lang, Lena): REM"),
              std::string::npos);
    EXPECT_NE(result.messages[0].find("cut to 45 characters"), std::string::npos);
    const std::string book = read("book.adr");
    ASSERT_EQ(book.size(), 345u);
    // Byte 289 of the record holds the length of the text, 45, and the text itself fills bytes 290
    // to 334. The cast keeps the byte from being compared as a signed character.
    EXPECT_EQ(static_cast<unsigned char>(book[289]), 45);
    EXPECT_EQ(book.substr(290, 45), std::string(45, 'n'));
}

// A read-only output must be refused with the DOS text for denied access, keeping its content and
// leaving no other file beside it.
TEST_F(ConverterCommandsTest, LeavesAnOutputThatMayNotBeWrittenUntouched) {
    write("a.csv", "NAME\nMEIER\n");
    // The content is a mere marker: it is no valid address file, and an import without --append is
    // meant to replace it, not to read it.
    write("book.adr", "old");
    ::chmod(path("book.adr").c_str(), 0444);
    const converter::RunResult result = run({"import", "--from", "csv", "@book.adr", "@a.csv"});
    EXPECT_EQ(result.exitCode, converter::EXIT_FAILED);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0],
              path("book.adr") + ": error: cannot write: FEHLER: ZUGRIFF VERWEIGERT");
    EXPECT_EQ(read("book.adr"), "old");
    // The CSV and the address file; a third entry would be a leftover from the attempt to write.
    EXPECT_EQ(entries(), 2u);
}

// An output that is one of the inputs, under any of its names, is refused
// before anything is read or written: replacing it would lose its cards. An
// appending import's address file is its own input on purpose.
TEST_F(ConverterCommandsTest, RefusesAnOutputThatIsTheSameFileAsAnInput) {
    // The files and links set up here give two of them several names: a.csv is also hard.csv and
    // link.csv, and book.adr is also link.adr. The link targets are relative and are resolved from
    // the folder that holds the link.
    write("a.csv", "NAME\nMEIER\n");
    write("b.csv", "NAME\nKRAUSE\n");
    write("other.adr", "old");
    ASSERT_EQ(run({"import", "--from", "csv", "@book.adr", "@a.csv"}).exitCode, 0);
    std::filesystem::create_hard_link(path("a.csv"), path("hard.csv"));
    std::filesystem::create_symlink("a.csv", path("link.csv"));
    std::filesystem::create_symlink("book.adr", path("link.adr"));
    // The address file as it was before any case ran, for comparison after the refused exports.
    const std::string book = read("book.adr");
    // The order of the cases matters. The refused ones come first and must change nothing; the
    // accepted ones really write. The export near the end replaces b.csv with CSV of its own,
    // which the last case then reads as its input.
    const struct {
        std::vector<std::string> arguments;
        // The output and the input the message names; empty when it is no refusal.
        std::string output;
        // Both names are given as typed, without "@", since the message repeats the user's
        // spelling: "./a.csv" is not shortened to "a.csv".
        std::string input;
    } cases[] = {
        {{"import", "--from", "csv", "@a.csv", "@a.csv"}, "a.csv", "a.csv"},
        {{"import", "--from", "csv", "@hard.csv", "@b.csv", "@a.csv"}, "hard.csv", "a.csv"},
        {{"import", "--from", "csv", "@link.csv", "@a.csv"}, "link.csv", "a.csv"},
        {{"import", "--from", "csv", "@./a.csv", "@a.csv"}, "./a.csv", "a.csv"},
        {{"import", "--from", "csv", "--append", "@book.adr", "@b.csv", "@link.adr"},
         "book.adr",
         "link.adr"},
        {{"export", "@book.adr", "@book.adr"}, "book.adr", "book.adr"},
        {{"export", "--to", "csv", "@link.adr", "@book.adr"}, "book.adr", "link.adr"},
        {{"convert", "--from", "csv", "--to", "csv", "@b.csv", "@a.csv", "@hard.csv"},
         "hard.csv",
         "a.csv"},
        {{"import", "--from", "csv", "@other.adr", "@a.csv"}, "", ""},
        {{"import", "--from", "csv", "@new.adr", "@a.csv"}, "", ""},
        {{"import", "--from", "csv", "--append", "@book.adr", "@b.csv"}, "", ""},
        {{"export", "--to", "csv", "@link.adr", "@b.csv"}, "", ""},
        {{"convert", "--from", "csv", "@b.csv", "@other.vcf"}, "", ""},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        // Read before the run, while the output still has its old bytes. Accepted cases name no
        // output here, as theirs may not exist yet.
        const std::string before = c.output.empty() ? "" : read(c.output);
        const std::size_t files = entries();
        const converter::RunResult result = run(c.arguments);
        // For an accepted case the exit code is enough, and the checks below would have no file
        // names to work with.
        if (c.output.empty()) {
            EXPECT_EQ(result.exitCode, converter::EXIT_DONE) << shown;
            continue;
        }
        EXPECT_EQ(result.exitCode, converter::EXIT_USAGE) << shown;
        EXPECT_EQ(result.messages,
                  std::vector<std::string>{"WANDLER.EXE: the output " + path(c.output) +
                                           " is the same file as the input " + path(c.input) +
                                           "; nothing was written"})
            << shown;
        EXPECT_EQ(read(c.output), before) << shown;
        // The number of entries must stay the same too: a refusal may not leave a temporary file
        // in the directory.
        EXPECT_EQ(entries(), files) << shown;
        // Compared with the copy from before the loop, this also catches a change made by an
        // earlier case, which the comparison within one case would miss.
        if (c.output == "book.adr" && c.arguments.front() == "export") {
            EXPECT_EQ(read("book.adr"), book) << shown;
        }
    }
}

// An output whose directory is missing is a path not found, as DOS tells a
// file that cannot be created there; a missing file itself is still "not found".
TEST_F(ConverterCommandsTest, TellsAnOutputInAMissingDirectoryAsAPathNotFound) {
    write("a.csv", "NAME\nMEIER\n");
    ASSERT_EQ(run({"import", "--from", "csv", "@book.adr", "@a.csv"}).exitCode, 0);
    // In the third case a plain file, a.csv, stands where a folder is needed, which counts as a
    // path not found too. The last case fails on its input, so the message says "cannot read" and
    // names the input rather than the output.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"export", "@book.adr", "@missing/out.vcf"},
         path("missing/out.vcf") + ": error: cannot write: FEHLER: PFAD NICHT GEFUNDEN"},
        {{"import", "--from", "csv", "@missing/deeper/book.adr", "@a.csv"},
         path("missing/deeper/book.adr") + ": error: cannot write: FEHLER: PFAD NICHT GEFUNDEN"},
        {{"export", "@book.adr", "@a.csv/out.vcf"},
         path("a.csv/out.vcf") + ": error: cannot write: FEHLER: PFAD NICHT GEFUNDEN"},
        {{"import", "--from", "csv", "@new.adr", "@missing.csv"},
         path("missing.csv") + ": error: cannot read: FEHLER: DATEI NICHT GEFUNDEN"},
    };
    for (const auto& c : cases) {
        const converter::RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, converter::EXIT_FAILED) << c.message;
        EXPECT_EQ(result.messages, std::vector<std::string>{c.message});
    }
    // Just a.csv and book.adr remain: the missing folders were not created, and new.adr was not
    // started before its input had been read.
    EXPECT_EQ(entries(), 2u);
}

// A path that names no plain file is a stream: /dev/null takes an export or
// an import whole and gives an empty input; a directory is still refused.
TEST_F(ConverterCommandsTest, WritesAndReadsPathsThatAreNoPlainFilesAsStreams) {
    write("a.csv", "NAME\nMEIER\n");
    std::filesystem::create_directory(path("folder"));
    // The cases build on each other: the third writes the book.adr that both exports below it
    // read, so it has to stay ahead of them. An empty address file is valid and exports to
    // nothing, whereas an empty vCard input earns a warning.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> messages;
    } cases[] = {
        {{"import", "--from", "csv", "/dev/null", "@a.csv"}, converter::EXIT_DONE, {}},
        {{"import", "--from", "csv", "--append", "/dev/null", "@a.csv"}, converter::EXIT_DONE, {}},
        {{"import", "--from", "csv", "@book.adr", "@a.csv"}, converter::EXIT_DONE, {}},
        {{"export", "--to", "gedcom", "@book.adr", "/dev/null"}, converter::EXIT_DONE, {}},
        {{"export", "/dev/null", "@empty.vcf"}, converter::EXIT_DONE, {}},
        {{"import", "--from", "vcard", "@none.adr", "/dev/null"},
         converter::EXIT_DONE,
         {"/dev/null: warning: holds no card"}},
        {{"export", "@book.adr", "@folder"},
         converter::EXIT_FAILED,
         {path("folder") + ": error: cannot write: FEHLER: ZUGRIFF VERWEIGERT"}},
        {{"import", "--from", "csv", "@new.adr", "@folder"},
         converter::EXIT_FAILED,
         {path("folder") + ": error: cannot read: FEHLER: ZUGRIFF VERWEIGERT"}},
    };
    for (const auto& c : cases) {
        const std::string shown = ::testing::PrintToString(c.arguments);
        const converter::RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
        EXPECT_EQ(result.messages, c.messages) << shown;
    }
    // One card was imported, so the file is one record long; the failed export to the folder came
    // later and must not have touched it.
    EXPECT_EQ(read("book.adr").size(), 345u);
    EXPECT_EQ(read("empty.vcf"), "");
    EXPECT_EQ(read("none.adr"), "");
}

// A file with an incomplete record and a missing file must each be refused with the loader's own
// reason, the first without harming an existing output.
TEST_F(ConverterCommandsTest, RefusesAnAddressFileAsTheProgramsLoaderDoes) {
    // 352 bytes: one full record and the beginning of another.
    write("short.adr", std::string(345 + 7, 'x'));
    write("out.vcf", "old");
    const converter::RunResult result = run({"export", "@short.adr", "@out.vcf"});
    EXPECT_EQ(result.exitCode, converter::EXIT_FAILED);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0], path("short.adr") + ": error: cannot read the address file: "
                                                      "FEHLER: UNG\xC3\x9CLTIGES DATEIFORMAT");
    EXPECT_EQ(read("out.vcf"), "old");
    // No output file is given here; the address file is missing, so the error is about reading it.
    EXPECT_EQ(run({"export", "@missing.adr"}).messages.at(0),
              path("missing.adr") + ": error: cannot read the address file: FEHLER: DATEI NICHT "
                                    "GEFUNDEN");
}

// count records whose bytes run through all values but the top few.
std::string patternedRecords(std::size_t count) {
    std::string records(count * 345, '\0');
    for (std::size_t i = 0; i < records.size(); ++i) {
        // 251 is prime, so the values 0 to 250 all occur before the pattern repeats. As 345 is no
        // multiple of 251, neighbouring records differ: they begin with 0, then 156 (345 * 7 %
        // 251), then 61. A record that was skipped, doubled or shifted would show.
        records[i] = static_cast<char>(i * 7 % 251);
    }
    return records;
}

// The converter reads address files by their host paths; it must read what
// the program's own loader reads and refuse what it refuses, with its reason.
TEST_F(ConverterCommandsTest, ReadsAddressFilesAsTheProgramsLoaderDoes) {
    const std::string records = patternedRecords(3);
    // More records than one block read or written holds, whatever its size.
    const std::string many = patternedRecords(2000);
    std::filesystem::create_directory(path("folder.adr"));
    // The program's loader takes DOS paths, the converter host paths. With C on the scratch
    // directory and D on /proc/self, both can reach the same file.
    machine::configureDrives("C=" + directory + ",D=/proc/self", "");
    // The name is either a label, whose content is then written to cards.adr, or the file itself
    // when it ends in ".adr" or starts with "/".
    const struct {
        std::string name;
        std::string content;
    } cases[] = {
        {"three records", records},
        {"no record", ""},
        {"one byte short", records.substr(0, 344)},
        {"one byte over", records + "x"},
        {"many records", many},
        {"many records, the last one byte short", many.substr(0, many.size() - 1)},
        {"many records, one byte over", many + "x"},
        {"folder.adr", ""},
        {"missing.adr", ""},
        // A file that tells a size of 0 and still has bytes to read.
        {"/proc/self/status", ""},
    };
    for (const auto& c : cases) {
        // "one byte short" is a label and gives cards.adr, read as C:\cards.adr; "folder.adr" is
        // used as it stands; "/proc/self/status" is read as D:\STATUS.
        const bool named = c.name.ends_with(".adr") || c.name.starts_with("/");
        const std::string name = named ? c.name : "cards.adr";
        const std::string file = name.starts_with("/") ? name : path(name);
        const std::string dosPath = name.starts_with("/") ? "D:\\STATUS" : "C:\\" + name;
        if (!named) {
            write("cards.adr", c.content);
        }
        cards::CardList loaded;
        std::string programReason;
        const int handle = machine::openFileForReading(dosPath);
        // An error of 0 means the file was opened and read to the end. A failed open has no handle
        // to read from, so its code comes from the DOS error state instead.
        const int error = handle == machine::NO_FILE ? machine::dosLastError()
                                                     : records::readCardRecords(handle, loaded);
        if (error != 0) {
            // The program's texts are in code page 437 and the converter's in UTF-8, so this side
            // is converted before the two are compared. Open errors and record errors have
            // separate texts.
            programReason = machine::cp437ToUtf8(handle == machine::NO_FILE
                                                     ? common::DosErrorText()
                                                     : records::recordReadErrorText(error));
        }
        cards::CardList read;
        std::string reason;
        bool missing = false;
        EXPECT_EQ(converter::loadCardsFromHostFile(file, read, reason, missing), error == 0)
            << c.name;
        EXPECT_EQ(reason, programReason) << c.name;
        // The flag must be set for a file that is not there and stay false for other failures,
        // such as a folder or a broken length.
        EXPECT_EQ(missing, error == machine::DOS_FILE_NOT_FOUND) << c.name;
        if (error == 0) {
            // Asserted before the walk: the loop below tests just one of its two pointers, so
            // lists of different length would lead it past the end of the shorter one.
            ASSERT_EQ(read.count, loaded.count) << c.name;
            for (const cards::CardNode *a = read.first, *b = loaded.first; a != nullptr;
                 a = a->next, b = b->next) {
                // Cards are compared as the records they would be stored as, which covers the
                // stored form without naming single fields.
                EXPECT_EQ(cards::cardToRecord(a->card), cards::cardToRecord(b->card)) << c.name;
            }
            // Saved again, the cards are the file the program's saver writes.
            ASSERT_TRUE(converter::saveCardsToHostFile(path("saved.adr"), read,
                                                       converter::Durability::RENAMED, reason))
                << c.name << ": " << reason;
            // Drive C is the scratch directory, so this file turns up there as PROGRAM.ADR and can
            // be compared with the converter's.
            ASSERT_EQ(records::writeAddressRecords("C:\\PROGRAM.ADR", loaded), 0) << c.name;
            // The local card list is also called read and hides the helper that reads a file,
            // hence this->.
            EXPECT_EQ(this->read("saved.adr"), this->read("PROGRAM.ADR")) << c.name;
        }
        cards::clearCards(loaded);
        cards::clearCards(read);
    }
}

// A stream (here a socket, which unlike a pipe gives its writer an error
// rather than a signal when the reader stops) brings a large address file in
// pieces, none of them on a record's bounds: it is read as the same file on
// the disk is.
TEST_F(ConverterCommandsTest, ReadsAnAddressFileFromAStreamAsFromTheDisk) {
    const std::string many = patternedRecords(2000);
    // The same lengths that matter on disk: 2000 whole records (690000 bytes), one byte short, one
    // byte over, and nothing at all.
    const std::string cases[] = {many, many.substr(0, many.size() - 1), many + "x", ""};
    for (const std::string& content : cases) {
        write("cards.adr", content);
        cards::CardList fromDisk;
        std::string diskReason;
        bool missing = false;
        // The result from the disk is the yardstick: the stream must agree with it in success,
        // reason and cards, whichever way the case turns out.
        const bool diskRead =
            converter::loadCardsFromHostFile(path("cards.adr"), fromDisk, diskReason, missing);

        int ends[2] = {-1, -1};
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        // Sending needs its own thread: 690000 bytes may not fit into the socket's buffer, and a
        // send that waits for a reader in the same thread would wait forever. The content is
        // captured by reference, which holds because the thread is joined before the round ends;
        // closing its end tells the reader that the file is over.
        std::thread writer([&content, end = ends[1]] {
            for (std::string_view left = content; !left.empty();) {
                // At most 1000 bytes go out at a time, a size that is no multiple of 345, so
                // records are split between pieces. MSG_NOSIGNAL turns a reader that has gone away
                // into an error instead of a signal that would end the test program.
                const ssize_t put = ::send(end, left.data(),
                                           std::min<std::size_t>(left.size(), 1000), MSG_NOSIGNAL);
                if (put <= 0) {
                    break;
                }
                // send may take fewer bytes than it was offered, so the view moves on by what was
                // really sent.
                left.remove_prefix(static_cast<std::size_t>(put));
            }
            ::close(end);
        });
        cards::CardList fromStream;
        std::string streamReason;
        // Nothing between starting the thread and joining it may leave the test early: destroying
        // a thread that is still joinable ends the process. That is why the checks wait until
        // after the join.
        const bool streamRead = converter::loadCardsFromHostFile(
            "/dev/fd/" + std::to_string(ends[0]), fromStream, streamReason, missing);
        ::close(ends[0]);
        // The reading end is closed before this join. If the loader stopped early, the writer
        // could still be waiting for room in the buffer, and the close makes its send fail so that
        // the thread can finish.
        writer.join();

        EXPECT_EQ(streamRead, diskRead) << content.size();
        EXPECT_EQ(streamReason, diskReason) << content.size();
        if (diskRead) {
            // As in the test above, equal counts are required before two lists are walked side by
            // side.
            ASSERT_EQ(fromStream.count, fromDisk.count) << content.size();
            for (const cards::CardNode *a = fromStream.first, *b = fromDisk.first; a != nullptr;
                 a = a->next, b = b->next) {
                EXPECT_EQ(cards::cardToRecord(a->card), cards::cardToRecord(b->card));
            }
        }
        cards::clearCards(fromDisk);
        cards::clearCards(fromStream);
    }
}

} // namespace
