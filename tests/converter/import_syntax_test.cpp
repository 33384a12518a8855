/*
 * Runs the converter from end to end on contact files with odd syntax or character sets. Each case
 * in the table is written to a scratch directory, imported into an address book and, if that
 * succeeds, exported as CSV. The import is judged by its exit code and exact messages, the cards
 * by the rows of the CSV, so a fault in the export shows up here as well. All cases use the same
 * book name, and the row count only fits if each import replaces the book instead of adding to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/conversions.h"
#include "scratch_directory.h"

namespace {

using converter::runConverter;

// Files as contacts programs, phones and joined exports write them: each is
// imported and exported again as CSV, whose rows show what the cards hold.
struct ImportCase {
    // What the file is like.
    std::string what;
    // The ending chooses the format, .csv for CSV and everything else for vCard. The name also
    // marks where the comparison of a message begins, so every message must contain it.
    std::string fileName;
    // The content with its line ends spelled out; the character set cases hold bytes that are not
    // valid UTF-8 on purpose.
    std::string bytes;
    // Put between the format and the two paths on the command line.
    std::vector<std::string> options;
    // Anything but 0 ends the case after the messages are compared, so names and exported texts
    // are not looked at then.
    int exitCode = 0;
    // The cards' name columns ("VORNAME,NAME") in the CSV export, one a card;
    // left out when the import must fail.
    std::vector<std::string> names;
    // Texts the CSV export holds.
    std::vector<std::string> exported;
    // The messages, one a line, exactly.
    std::vector<std::string> messages;
};

std::string card(const std::string& version, const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

// Shared by the cases with and without --charset, so that only the option makes the difference. It
// must stand before CASES, which copies it while the file's globals are initialized in their
// order.
const std::string LATIN1_CARD = "BEGIN:VCARD\r\nN:M\xFCller;J\xFCrgen;;;\r\nEND:VCARD\r\n";

// Expected texts are UTF-8, as the CSV is, in upper case as the cards hold them. Replacements are
// counted by input character: the CR and LF decoded from =0D=0A are 2 and become two blanks, while
// a euro sign is 1 although it becomes the three letters EUR. Limits apply after trimming: the 22
// digits of the phone number between blanks are cut to the first 20. Quotes within a CSV field are
// doubled and the field quoted, hence three in a row around KÖLN.
const ImportCase CASES[] = {
    {"cards glued together at END:VCARD",
     "glued.vcf",
     "BEGIN:VCARD\r\nN:Lang;Lena;;;\r\nEND:VCARDBEGIN:VCARD\r\nN:Berg;Bo;;;\r\nEND:VCARD",
     {},
     0,
     {"LENA,LANG", "BO,BERG"},
     {},
     {"glued.vcf:3: warning: END:VCARD runs on into the next line (files joined without a line "
      "end); read as two lines"}},
    {"a second N, FN and BDAY",
     "twice.vcf",
     card("3.0", "N:Lang;Lena;;;\r\nFN:Lena Lang\r\nBDAY:1960-05-12\r\nN:Berg;Bo;;;\r\n"
                 "FN:Bo Berg\r\nBDAY:1970-01-01\r\n"),
     {},
     0,
     {"LENA,LANG"},
     {"12.05.1960"},
     {"twice.vcf:1: warning: given again, not kept (the first stays): N (line 6), FN (line 7), "
      "BDAY (line 8)"}},
    {"quoted-printable on one line, with its character set",
     "qp.vcf",
     card("2.1", "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"),
     {},
     0,
     {"J\xC3\x9CRGEN,M\xC3\x9CLLER"},
     {},
     {}},
    {"quoted-printable over several lines in a field's property (vCard 2.1's bare parameters)",
     "qp-lines.vcf",
     card("2.1", "N:Lang;Lena;;;\r\nNOTE;QUOTED-PRINTABLE:first line=0D=0A=\r\nsecond=\r\n"
                 " line\r\nTEL;HOME;VOICE:030 1\r\n"),
     {},
     0,
     {"LENA,LANG"},
     {"FIRST LINE  SECOND LINE", "030 1"},
     {"qp-lines.vcf:1: warning: card 1 (LANG, LENA): REM \"first line  second line\": 2 "
      "characters replaced (code page 437 lacks them); stored as \"FIRST LINE  SECOND LINE\""}},
    {"quoted-printable over several lines in a property no field takes (a mail program's LABEL)",
     "label.vcf",
     card("2.1", "N:Lang;Lena;;;\r\nLABEL;HOME;ENCODING=QUOTED-PRINTABLE:Lindenstr. 5=0D=0A=\r\n"
                 "10115 Berlin\r\nTITLE:Lehrerin\r\n"),
     {},
     0,
     {"LENA,LANG"},
     {"LEHRERIN"},
     {"label.vcf:1: warning: not kept (the card has no field for it): LABEL"}},
    {"a broken quoted-printable escape",
     "broken-qp.vcf",
     card("2.1", "N;ENCODING=QUOTED-PRINTABLE:Lang=ZZ;Lena;;;\r\n"),
     {},
     0,
     {"LENA,LANG=ZZ"},
     {},
     {"broken-qp.vcf:3: warning: broken quoted-printable escape kept as written in "
      "\"Lang=ZZ;Lena;;;\""}},
    {"a CHARSET parameter on a Latin-1 value, quoted-printable and plain",
     "charset.vcf",
     card("2.1", "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;Hans;;;\r\n"
                 "X-BIRTHPLACE;CHARSET=WINDOWS-1252:K\xF6ln \x80\r\n"),
     {},
     0,
     {"HANS,M\xC3\x9CLLER"},
     {"K\xC3\x96LN EUR"},
     {"charset.vcf:1: warning: card 1 (M\xC3\x9CLLER, HANS): GEBOREN IN \"K\xC3\xB6ln "
      "\xE2\x82\xAC\": 1 character replaced (code page 437 lacks them); stored as \"K\xC3\x96LN "
      "EUR\""}},
    {"CHARSET parameters naming character sets not known, warned about once a card",
     "koi8.vcf",
     card("3.0", "N;CHARSET=KOI8-R:Lang;Lena;;;\r\nNOTE;CHARSET=KOI8-R:x\r\n"
                 "TITLE;CHARSET=\"SHIFT_JIS\":y\r\nURL;CHARSET=BIG5:z\r\n"),
     {},
     0,
     {"LENA,LANG"},
     {},
     {"koi8.vcf:1: warning: not kept (the card has no field for it): URL",
      "koi8.vcf:1: warning: character set not known (UTF-8, ISO-8859-1, WINDOWS-1252), read as "
      "the input's: \"KOI8-R\", \"SHIFT_JIS\""}},
    {"a Latin-1 vCard without --charset",
     "latin1.vcf",
     LATIN1_CARD,
     {},
     1,
     {},
     {},
     {"latin1.vcf:2: error: invalid UTF-8 (a file in another character set needs --charset "
      "latin1 or cp1252)"}},
    {"a Latin-1 vCard with --charset",
     "latin1.vcf",
     LATIN1_CARD,
     {"--charset", "latin1"},
     0,
     {"J\xC3\x9CRGEN,M\xC3\x9CLLER"},
     {},
     {}},
    {"a Latin-1 CSV without --charset",
     "latin1.csv",
     "NAME,VORNAME\r\nM\xFCller,J\xFCrgen\r\n",
     {},
     1,
     {},
     {},
     {"latin1.csv:2: error: invalid UTF-8 (a file in another character set needs --charset "
      "latin1 or cp1252)"}},
    {"a WINDOWS-1252 CSV with --charset",
     "cp1252.csv",
     "NAME,VORNAME,ORT\r\nM\xFCller,J\xFCrgen,\x84K\xF6ln\x93\r\n",
     {"--charset=cp1252"},
     0,
     {"J\xC3\x9CRGEN,M\xC3\x9CLLER"},
     {"\"\"\"K\xC3\x96LN\"\"\""},
     {"cp1252.csv:2: warning: card 1 (M\xC3\x9CLLER, J\xC3\x9CRGEN): ORT "
      "\"\xE2\x80\x9EK\xC3\xB6ln\xE2\x80\x9C\": 2 characters replaced (code page 437 lacks "
      "them); stored as \"\"K\xC3\x96LN\"\""}},
    {"lines ended by CR CR LF",
     "crcrlf.vcf",
     "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nN:Lang;Lena;;;\r\r\nNOTE:folded\r\r\n  "
     "on\r\r\nEND:VCARD\r\r\n",
     {},
     0,
     {"LENA,LANG"},
     {"FOLDED ON"},
     {}},
    {"blanks around a text, trimmed before it is cut",
     "blanks.vcf",
     card("3.0", "N:  Lang ;  Lena  ;;;\r\nTEL:   0301234567890123456789  \r\n"),
     {},
     0,
     {"LENA,LANG"},
     {"03012345678901234567"},
     {"blanks.vcf:1: warning: card 1 (LANG, LENA): TELEFON \"0301234567890123456789\": cut to 20 "
      "characters; stored as \"03012345678901234567\""}},
};

// Splits at each LF and leaves out whatever follows the last one, so a final line end gives no
// empty row. It knows nothing of CSV quoting: a line break within a quoted field would count as a
// new row.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        // The comparison counts as 1 when a CR stands before the LF: "A\r\n" has its LF at 2, so 2
        // - 0 - 1 leaves "A". Asking for end > start first keeps an empty line from looking at the
        // character before it, which at the start of the text does not exist.
        lines.push_back(text.substr(start, end - start - (end > start && text[end - 1] == '\r')));
    }
    return lines;
}

class ImportSyntaxTest : public ::testing::Test, protected ScratchDirectory {};

TEST_F(ImportSyntaxTest, ReadsTheFilesThatContactsProgramsWrite) {
    for (const ImportCase& c : CASES) {
        // Adds the case's description to each failure in this round of the loop, as all cases run
        // in one test.
        SCOPED_TRACE(c.what);
        write(c.fileName, c.bytes);
        // The order is the command, the format, the options, then the book to write and last the
        // file to read.
        std::vector<std::string> arguments = {"import", "--from",
                                              c.fileName.ends_with(".csv") ? "csv" : "vcard"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(path("book.adr"));
        arguments.push_back(path(c.fileName));
        converter::RunResult result = runConverter(arguments, "WANDLER.EXE");
        EXPECT_EQ(result.exitCode, c.exitCode);
        std::vector<std::string> messages;
        for (std::string& message : result.messages) {
            // Cuts off all that stands before the file name, such as the scratch directory, which
            // the table cannot know. A message without the name would make substr throw, as find
            // then gives npos.
            messages.push_back(message.substr(message.find(c.fileName)));
        }
        EXPECT_EQ(messages, c.messages);
        // A failed import leaves nothing to export for this case; the next one goes on.
        if (c.exitCode != 0) {
            continue;
        }
        result = runConverter({"export", "--to", "csv", path("book.adr"), path("book.csv")},
                              "WANDLER.EXE");
        // Unlike the EXPECTs, this ends the whole test, the remaining cases included.
        ASSERT_EQ(result.exitCode, 0);
        const std::vector<std::string> rows = linesOf(read("book.csv"));
        // One row more than cards, for the heading. The check also keeps rows[i + 1] below within
        // range.
        ASSERT_EQ(rows.size(), c.names.size() + 1);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // The commas on both sides make the two columns match as a whole, so "BO,BERG" is not
            // found in "BO,BERGER". Rows are taken in order, which also checks the order of the
            // cards.
            EXPECT_NE(rows[i + 1].find("," + c.names[i] + ","), std::string::npos) << rows[i + 1];
        }
        for (const std::string& text : c.exported) {
            // Searched in the whole file, so a text is not tied to a certain card or column.
            EXPECT_NE(read("book.csv").find(text), std::string::npos) << text;
        }
    }
}

} // namespace
