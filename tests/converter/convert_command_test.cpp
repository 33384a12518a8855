#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "converter/conversions.h"
#include "scratch_directory.h"

namespace {

// A family of three in each input format, with what the import warns about.
const std::string FAMILY_VCARDS =
    "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:hans\r\nN:M\xC3\xBCller;Hans;;Herr,Dr.;\r\n"
    "GENDER:M\r\nBDAY:19600512\r\nADR;TYPE=WORK:;;Hafen 1;Kiel;;24103;\r\n"
    "ADR;TYPE=HOME:;;Lindenstra\xC3\x9F\x65 5;Dresden;Sachsen;01067;Deutschland\r\n"
    "TEL;TYPE=CELL:0170 1\r\nTEL;TYPE=HOME,VOICE:0351 1234567\r\n"
    "NOTE:Komma, Semikolon; und \\\\\r\nRELATED;TYPE=spouse:urn:uuid:anna\r\n"
    "RELATED;TYPE=child:urn:uuid:lisa\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:anna\r\nN:M\xC3\xBCller;Anna;;Frau;\r\n"
    "GENDER:F\r\nX-MAIDENNAME:Schmidt\r\nBDAY:1962-01-03\r\nBIRTHPLACE:K\xC3\xB6ln\r\n"
    "RELATED;TYPE=spouse:urn:uuid:hans\r\nRELATED;TYPE=child:urn:uuid:lisa\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:lisa\r\nN:M\xC3\xBCller;Lisa;;;\r\n"
    "GENDER:F\r\nBDAY:29.02.1992\r\nRELATED;TYPE=parent:urn:uuid:hans\r\n"
    "RELATED;TYPE=parent:urn:uuid:anna\r\nEND:VCARD\r\n";
const std::string FAMILY_CSV = "NAME;VORNAME;GESCHL;GEBOREN AM;ORT;PARTNER;KIND;VATER;MUTTER\n"
                               "M\xC3\xBCller;Hans;M;12.05.1960;Dresden;2;3;;\n"
                               "M\xC3\xBCller;Anna;W;03.01.62;;1;3;;\n"
                               "M\xC3\xBCller;Lisa;W;29.02.1992;;;;1;2\n";
const std::string FAMILY_GEDCOM =
    "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Hans /M\xC3\xBCller/\n1 SEX M\n"
    "1 BIRT\n2 DATE 12 MAY 1960\n0 @I2@ INDI\n1 NAME Anna /M\xC3\xBCller/\n1 SEX F\n"
    "1 BIRT\n2 DATE ABT 1962\n0 @I3@ INDI\n1 NAME Lisa /M\xC3\xBCller/\n1 SEX F\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";

// When the inputs and the address file were last changed in these tests, so
// that the birthday calendars of both ways carry the same stamp.
constexpr std::time_t CHANGED = 1700000000;

class ConvertCommandTest : public ::testing::Test, protected ScratchDirectory {
  protected:
    void setChanged(const std::string& name, std::time_t when) const {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0) << name;
    }
    // A file's bytes, or a folder's files by name with their bytes.
    std::map<std::string, std::string> output(const std::string& name) const {
        if (!std::filesystem::is_directory(path(name))) {
            return {{"", read(name)}};
        }
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(path(name))) {
            files[entry.path().filename()] = read(name + "/" + entry.path().filename().string());
        }
        return files;
    }
};

// The messages with one file's name in place of another's.
std::vector<std::string> renamed(std::vector<std::string> messages, const std::string& from,
                                 const std::string& to) {
    for (std::string& message : messages) {
        if (message.starts_with(from + ":")) {
            message = to + message.substr(from.size());
        }
    }
    return messages;
}

// The parts of a command line: format, options, files.
struct Side {
    std::string format;
    std::vector<std::string> options;
    std::vector<std::string> files;
};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// convert gives, for every input format and every output format, the bytes
// and the messages that an import into an address file and an export from it
// give, the export's messages naming the output instead of the address file.
// One --delimiter is for the side that is CSV, or both.
TEST_F(ConvertCommandTest, WritesWhatAnImportAndAnExportOfItsCardsWrite) {
    write("family.vcf", FAMILY_VCARDS);
    write("family.csv", FAMILY_CSV);
    write("family.ged", FAMILY_GEDCOM);
    ASSERT_EQ(run({"import", "--from", "vcard", "@folder.adr", "@family.vcf"}).exitCode, 0);
    ASSERT_EQ(run({"export", "--to", "vdir", "@folder.adr", "@folder"}).exitCode, 0);
    for (const char* input : {"family.vcf", "family.csv", "family.ged"}) {
        setChanged(input, CHANGED);
    }
    for (const auto& entry : std::filesystem::directory_iterator(path("folder"))) {
        setChanged("folder/" + entry.path().filename().string(), CHANGED);
    }
    const Side inputs[] = {
        {"vcard", {}, {"@family.vcf"}},
        {"vcard", {"--keep-case"}, {"@family.vcf", "@family.vcf"}},
        {"csv", {"--delimiter", ";"}, {"@family.csv"}},
        {"gedcom", {"--charset", "latin1"}, {"@family.ged"}},
        {"vdir", {}, {"@folder"}},
    };
    const Side outputs[] = {
        {"vcard3", {}, {}}, {"vcard4", {}, {}}, {"csv", {}, {}},  {"gedcom", {}, {}},
        {"ical", {}, {}},   {"dot", {}, {}},    {"vdir", {}, {}}, {"vdir", {"--version", "3"}, {}},
    };
    int number = 0;
    for (const Side& from : inputs) {
        for (const Side& to : outputs) {
            const std::string one = "one" + std::to_string(number);
            const std::string two = "two" + std::to_string(number++);
            const bool delimited = from.format == "csv";
            const std::vector<std::string> exportDelimiter =
                delimited && to.format == "csv" ? from.options : std::vector<std::string>{};
            const std::vector<std::string> converting =
                joined({{"convert", "--from", from.format, "--to", to.format},
                        from.options,
                        to.options,
                        from.files,
                        {"@" + one}});
            const std::string shown = ::testing::PrintToString(converting);

            const converter::RunResult imported = run(joined(
                {{"import", "--from", from.format}, from.options, {"@book.adr"}, from.files}));
            ASSERT_EQ(imported.exitCode, 0) << shown;
            setChanged("book.adr", CHANGED);
            const converter::RunResult exported = run(joined({{"export", "--to", to.format},
                                                              to.options,
                                                              exportDelimiter,
                                                              {"@book.adr", "@" + two}}));
            ASSERT_EQ(exported.exitCode, 0) << shown;
            const converter::RunResult converted = run(converting);
            EXPECT_EQ(converted.exitCode, 0) << shown;
            EXPECT_EQ(output(one), output(two)) << shown;
            std::vector<std::string> messages = imported.messages;
            for (const std::string& message :
                 renamed(exported.messages, path("book.adr"), path(one))) {
                messages.push_back(message);
            }
            EXPECT_EQ(converted.messages, messages) << shown;
        }
    }
    // A CSV written with the delimiter given for it.
    ASSERT_EQ(run({"convert", "--from", "vcard", "--to", "csv", "--delimiter", ";", "@family.vcf",
                   "@semicolons.csv"})
                  .exitCode,
              0);
    EXPECT_TRUE(read("semicolons.csv").starts_with("ID;ANREDE;VORNAME;NAME;"));
}

// No address file is made, so the import's warning that the program enters
// no more cards is not given; the cards are all converted.
TEST_F(ConvertCommandTest, ConvertsMoreCardsThanTheProgramEntersWithoutAWarning) {
    std::string csv = "NAME,VORNAME\n";
    for (int i = 1; i <= 905; ++i) {
        csv += "MEIER," + std::to_string(i) + "\n";
    }
    write("many.csv", csv);
    const converter::RunResult imported =
        run({"import", "--from", "csv", "@book.adr", "@many.csv"});
    ASSERT_EQ(imported.messages.size(), 1u);
    EXPECT_NE(imported.messages[0].find("905 cards: the program loads them all"),
              std::string::npos);
    const converter::RunResult converted =
        run({"convert", "--from", "csv", "--to", "csv", "@many.csv", "@out.csv"});
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.messages, std::vector<std::string>{});
    EXPECT_NE(read("out.csv").find("\r\n905,,905,MEIER,"), std::string::npos);
}

// The birthday calendar is stamped with the newest change of the inputs, as
// an export's is with its address file's: the same for unchanged inputs.
TEST_F(ConvertCommandTest, StampsTheBirthdaysWithTheNewestChangeOfTheInputs) {
    write("a.csv", "NAME,GEBOREN AM\nMEIER,12.05.1960\n");
    write("b.csv", "NAME,GEBOREN AM\nKRAUSE,01.05.1930\n");
    setChanged("a.csv", CHANGED + 60);
    setChanged("b.csv", CHANGED);
    ASSERT_EQ(
        run({"convert", "--from", "csv", "--to", "ical", "@a.csv", "@b.csv", "@one.ics"}).exitCode,
        0);
    ASSERT_EQ(run({"convert", "--from=csv", "--to=ical", "@a.csv", "@b.csv", "@two.ics"}).exitCode,
              0);
    ASSERT_EQ(run({"convert", "--from", "csv", "--to", "ical", "@b.csv", "@older.ics"}).exitCode,
              0);
    EXPECT_NE(read("one.ics").find("\r\nDTSTAMP:20231114T221420Z\r\n"), std::string::npos);
    EXPECT_EQ(read("one.ics"), read("two.ics"));
    EXPECT_NE(read("older.ics").find("\r\nDTSTAMP:20231114T221320Z\r\n"), std::string::npos);
}

// A folder's inputs are its vCard files: a card edited in its file is a
// change of the inputs, though the folder itself did not change.
TEST_F(ConvertCommandTest, StampsTheBirthdaysOfAFolderWithItsNewestCardFile) {
    std::filesystem::create_directory(path("folder"));
    write("folder/meier.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Hans;;;\r\n"
                              "BDAY:1960-05-12\r\nEND:VCARD\r\n");
    write("folder/krause.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Krause;Anna;;;\r\n"
                               "BDAY:1930-05-01\r\nEND:VCARD\r\n");
    setChanged("folder/meier.vcf", CHANGED + 60);
    setChanged("folder/krause.vcf", CHANGED);
    setChanged("folder", CHANGED - 60);
    ASSERT_EQ(run({"convert", "--from", "vdir", "--to", "ical", "@folder", "@out.ics"}).exitCode,
              0);
    EXPECT_NE(read("out.ics").find("\r\nDTSTAMP:20231114T221420Z\r\n"), std::string::npos)
        << read("out.ics");
}

// An input that cannot be read, or is not what --from says, fails the
// conversion; the output stays as it was.
TEST_F(ConvertCommandTest, LeavesTheOutputAsItWasWhenAnInputFails) {
    write("good.csv", "NAME\nMEIER\n");
    write("open.csv", "NAME\n\"MEIER\n");
    write("out.vcf", "old");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"convert", "--from", "csv", "@good.csv", "@open.csv", "@out.vcf"},
         path("open.csv") + ":2: error: quote opened here is never closed"},
        {{"convert", "--from", "csv", "@good.csv", "@missing.csv", "@out.vcf"},
         path("missing.csv") + ": error: cannot read: FEHLER: DATEI NICHT GEFUNDEN"},
        {{"convert", "--from", "vcard", "@good.csv", "@out.vcf"},
         path("good.csv") + ":1: error: outside a vCard (BEGIN:VCARD expected)"},
    };
    for (const auto& c : cases) {
        const converter::RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, converter::EXIT_FAILED) << c.message;
        EXPECT_EQ(result.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(read("out.vcf"), "old") << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(path("missing.csv")));
}

} // namespace
