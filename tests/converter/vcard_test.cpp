/*
 * Checks the reading and writing of vCard text, from single escaped values and folded lines up to
 * files with several cards. Most tests are tables of rows run through one loop, so a new case is
 * usually a new row. The writing test stores texts in the shared card model, exports them in both
 * versions and sends the 4.0 text back through the reader. Reading turns a text into imported
 * cards, whose values are indexed by the same column constants that the writing test stores with,
 * and puts its complaints into a Diagnostics object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/card_columns.h"
#include "converter/vcard_lines.h"
#include "converter/vcard_reader.h"
#include "converter/vcard_writer.h"
#include "crlf_lines.h"
#include "support/card_families.h"

namespace {

using namespace converter;

// Folding is checked twice: the physical lines are joined by hand, and the output is read back
// with readLogicalLine, so writer and reader must agree on the single sign a fold adds. The first
// line has 205 octets and has to be folded; FN:short has to come out as it is.
TEST(AppendFolded, FoldsAt75OctetsWithoutSplittingACharacter) {
    std::string umlauts;
    for (int i = 0; i < 60; ++i) {
        // Each round adds one character of two octets, so the second line has 45 octets of ASCII
        // and 120 of umlauts, 165 in all.
        umlauts += "\xC3\xBC";
    }
    const std::vector<std::string> lines = {"NOTE:" + std::string(200, 'x'),
                                            "NOTE:" + std::string(40, 'a') + umlauts, "FN:short"};
    for (const std::string& line : lines) {
        std::string out;
        appendFolded(out, line);
        std::string joined;
        for (const std::string& physical : crlfLinesOf(out)) {
            EXPECT_LE(physical.size(), 75u) << physical;
            // The mask finds the first octet of a two-octet character: 0xC3 & 0xE0 is 0xC0, while
            // its second octet gives 0xBC & 0xE0 = 0xA0 and an x gives 0x60. Such a first octet at
            // the end of a physical line would mean that the character was cut in two.
            EXPECT_NE(static_cast<unsigned char>(physical.back()) & 0xE0, 0xC0u) << physical;
            // The first physical line counts whole; each later one loses its first sign, which
            // belongs to the fold and not to the text.
            joined += joined.empty() ? physical : physical.substr(1);
        }
        EXPECT_EQ(joined, line);
        LineReader reader{out};
        LogicalLine unfolded;
        ASSERT_TRUE(readLogicalLine(reader, unfolded));
        EXPECT_EQ(unfolded.text, line);
    }
}

// Comma, semicolon and backslash get a backslash before them, and a line feed becomes a backslash
// and the letter n. Because the backslash itself is escaped, the text c\d comes back as it was and
// is not taken for an escape.
TEST(AppendEscaped, EscapesWhatTextValuesMayNotHold) {
    std::string out;
    appendEscaped(out, "a,b;c\\d\ne");
    EXPECT_EQ(out, "a\\,b\\;c\\\\d\\ne");
    EXPECT_EQ(unescaped(out), "a,b;c\\d\ne");
}

// Adds nothing to the fixture it derives from; it only gives these tests a suite name of their
// own.
class WriteVcardsTest : public CardListTest {};

// A semicolon is escaped in the components of N and ADR; in a value of one
// text (FN, NOTE, TITLE, places, birth name) only in vCard 3.0, whose text
// values allow no plain one, and not in 4.0, which asks for none there.
TEST_F(WriteVcardsTest, EscapesASemicolonWhereTheVersionAsksForIt) {
    // The test relies on this giving a single exported card: the texts go into the first card of
    // the list, and the read at the end expects exactly one.
    buildFamily("1");
    // These pairs serve twice, for filling the card and for checking the import. Most texts hold a
    // semicolon; the town has a comma instead, and the remark has semicolon, comma and backslash
    // together, so that one value shows which of them each version escapes.
    const std::pair<std::size_t, const char*> fields[] = {
        {FIRST_NAME, "A;B"}, {NAME, "C;D"},       {BIRTH_NAME, "E;F"},
        {BORN_IN, "G;H"},    {STREET, "I;J"},     {TOWN, "K,L"},
        {PHONE, "0;1"},      {PROFESSION, "M;N"}, {REMARK, "O; P, Q\\"}};
    for (const auto& [field, text] : fields) {
        cards::CARD_FIELDS[field].store(cards::cardModel.cardList.first->card, text);
    }
    Diagnostics diagnostics;
    const std::vector<ExportedCard> cards =
        exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics);
    const std::vector<std::string> v3 = crlfLinesOf(vcardsOf(cards, VcardVersion::V3));
    const std::vector<std::string> v4 = crlfLinesOf(vcardsOf(cards, VcardVersion::V4));
    // The rows name the same fields for both versions, so the differences stand out: FN is "A\;B
    // C\;D" in 3.0 and "A;B C;D" in 4.0, while N is the same in both. Commas and backslashes are
    // escaped in both. Type values are capitals in 3.0 and small in 4.0, and the birthplace has an
    // X- name in 3.0 only.
    const std::pair<const std::vector<std::string>*, std::string> cases[] = {
        {&v3, "FN:A\\;B C\\;D"},
        {&v3, "N:C\\;D;A\\;B;;;"},
        {&v3, "X-MAIDENNAME:E\\;F"},
        {&v3, "X-BIRTHPLACE:G\\;H"},
        {&v3, "ADR;TYPE=HOME:;;I\\;J;K\\,L;;;"},
        {&v3, "TEL;TYPE=HOME,VOICE:0\\;1"},
        {&v3, "TITLE:M\\;N"},
        {&v3, "NOTE:O\\; P\\, Q\\\\"},
        {&v4, "FN:A;B C;D"},
        {&v4, "N:C\\;D;A\\;B;;;"},
        {&v4, "X-MAIDENNAME:E;F"},
        {&v4, "BIRTHPLACE:G;H"},
        {&v4, "ADR;TYPE=home:;;I\\;J;K\\,L;;;"},
        {&v4, "TEL;TYPE=home,voice:0;1"},
        {&v4, "TITLE:M;N"},
        {&v4, "NOTE:O; P\\, Q\\\\"},
    };
    // Each line is looked for anywhere in the output, so the order of the properties is not fixed
    // here. The pointer tells which version a failed row belongs to.
    for (const auto& [lines, line] : cases) {
        EXPECT_NE(std::find(lines->begin(), lines->end(), line), lines->end())
            << (lines == &v3 ? "3.0: " : "4.0: ") << line;
    }
    std::vector<ImportedCard> imported;
    // The 4.0 text is the harder one to read back: its plain semicolons, as in BIRTHPLACE:G;H,
    // must stay part of the value, while those between the components of N and ADR separate
    // fields.
    ASSERT_TRUE(readVcards(vcardsOf(cards, VcardVersion::V4), "in.vcf", imported, diagnostics));
    ASSERT_EQ(imported.size(), 1u);
    for (const auto& [field, text] : fields) {
        EXPECT_EQ(imported[0].values[field], text) << "field " << field;
    }
}

// One property text, put between the fixed first and last lines of a card, and the value one field
// must then have. A text that fills several fields appears in several rows.
struct ReadCase {
    std::string vcard;
    std::size_t field;
    std::string value;
};

TEST(ReadVcards, TakesEachPropertyIntoItsField) {
    // The version stays 3.0 for every row, also for those with GENDER or BIRTHPLACE, so these are
    // taken whatever version the card states.
    const std::string begin = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    const std::string end = "END:VCARD\r\n";
    // The first entry of the prefixes in N is the salutation, the rest are titles, and suffixes
    // follow them: ",Dr.;jr." gives no salutation and the title "Dr. jr.". FN fills the names
    // where N is missing, its last word being the surname. Of two N lines the first counts. A
    // plain comma inside a component becomes a blank, an escaped one stays a comma. A number typed
    // as fax goes to FAX even if it is voice too. Dates are kept as written, and a leading "tel:"
    // or "value=date:" is dropped even when a fold runs through it.
    const ReadCase cases[] = {
        {"N:M\xC3\xBCller;Hans;Peter;Herr,Dr.;\r\n", NAME, "M\xC3\xBCller"},
        {"N:M\xC3\xBCller;Hans;Peter;Herr,Dr.;\r\n", FIRST_NAME, "Hans Peter"},
        {"N:M\xC3\xBCller;Hans;Peter;Herr,Dr.;\r\n", SALUTATION, "Herr"},
        {"N:M\xC3\xBCller;Hans;Peter;Herr,Dr.;\r\n", TITLE, "Dr."},
        {"N:M\xC3\xBCller;Hans;;,Prof.,Dr.;\r\n", TITLE, "Prof. Dr."},
        {"N:M\xC3\xBCller;Hans;;,Prof.,Dr.;\r\n", SALUTATION, ""},
        {"N:Lee;Ann;;;PhD\r\n", TITLE, "PhD"},
        {"FN:Anna Maria Lee\r\n", NAME, "Lee"},
        {"FN:Anna Maria Lee\r\n", FIRST_NAME, "Anna Maria"},
        {"N:Lee\\;Smith;Ann\r\n", NAME, "Lee;Smith"},
        {"BDAY:1960-05-12\r\n", BORN_ON, "1960-05-12"},
        {"BDAY;VALUE=date:19600512\r\n", BORN_ON, "19600512"},
        {"BDAY:VALUE=DATE:19600512\r\n", BORN_ON, "19600512"},
        {"DEATHDATE:19900617\r\nDEATHPLACE:Hamburg\r\n", DIED_IN, "Hamburg"},
        {"BIRTHPLACE:K\xC3\xB6ln\r\n", BORN_IN, "K\xC3\xB6ln"},
        {"ADR;TYPE=home:;;Lindenstr. 5;Berlin;BE;10115;Germany\r\n", STREET, "Lindenstr. 5"},
        {"ADR;TYPE=home:;;Lindenstr. 5;Berlin;BE;10115;Germany\r\n", POSTCODE, "10115"},
        {"ADR;TYPE=home:;;Lindenstr. 5;Berlin;BE;10115;Germany\r\n", COUNTRY, "Germany"},
        {"ADR:;;Hauptstr. 1,Hinterhaus;Berlin\\, Mitte;;10115;\r\n", STREET,
         "Hauptstr. 1 Hinterhaus"},
        {"ADR:;;Hauptstr. 1,Hinterhaus;Berlin\\, Mitte;;10115;\r\n", TOWN, "Berlin, Mitte"},
        {"ADR:;;Hauptstr. 1,Hinterhaus;Berlin\\, Mitte;;10115;\r\n", POSTCODE, "10115"},
        {"N:Lee;Ann,Mary;;;\r\n", FIRST_NAME, "Ann Mary"},
        {"N:Lee;Ann;B\\,C;;\r\n", FIRST_NAME, "Ann B,C"},
        {"N:Lee;Ann;;Herr\\,x,Dr\\,y,Prof;\r\n", SALUTATION, "Herr,x"},
        {"N:Lee;Ann;;Herr\\,x,Dr\\,y,Prof;\r\n", TITLE, "Dr,y Prof"},
        {"N:Lee;Ann;;,Dr.;jr.\r\nN:Lee;Bo;;,Prof.;\r\n", TITLE, "Dr. jr."},
        {"N:Lee;Ann;;,Dr.;jr.\r\nN:Lee;Bo;;,Prof.;\r\n", FIRST_NAME, "Ann"},
        {"TEL:te\r\n l:030 1\r\n", PHONE, "030 1"},
        {"BDAY:value=\r\n date:19600512\r\n", BORN_ON, "19600512"},
        {"TEL;TYPE=\"voice,fax\":030 1\r\nTEL:030 2\r\n", FAX, "030 1"},
        {"TEL;TYPE=\"voice,fax\":030 1\r\nTEL:030 2\r\n", PHONE, "030 2"},
        {"TEL;FAX:030 3\r\n", FAX, "030 3"},
        {"item1.TEL;VALUE=uri:tel:+49-30-1\r\n", PHONE, "+49-30-1"},
        {"GENDER:F\r\n", SEX, "W"},
        {"X-GENDER:Male\r\n", SEX, "M"},
        {"GENDER:O;other\r\n", SEX, ""},
        {"X-MAIDENNAME:Schmidt\r\n", BIRTH_NAME, "Schmidt"},
        {"TITLE:Lehrer\r\n", PROFESSION, "Lehrer"},
        {"NOTE:line one\\nline two\\, more\r\n", REMARK, "line one\nline two, more"},
        {"NOTE:folded over\r\n  two lines\r\n", REMARK, "folded over two lines"},
        {"note:small letters\n", REMARK, "small letters"},
        {"averyverylonggroupname.NOTE;TYPE=x:long group\r\n", REMARK, "long group"},
        {"X-A-VERY-LONG-PROPERTY:left out\r\nNOTE:kept\r\n", REMARK, "kept"},
    };
    // List and diagnostics are new for each row, so no card or message carries over. A failed
    // ASSERT ends the whole test at that row, while a wrong value is reported and the loop goes
    // on.
    for (const ReadCase& c : cases) {
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        ASSERT_TRUE(readVcards(begin + c.vcard + end, "in.vcf", cards, diagnostics)) << c.vcard;
        ASSERT_EQ(cards.size(), 1u) << c.vcard;
        EXPECT_EQ(cards[0].values[c.field], c.value) << c.vcard;
    }
}

// A folded line is joined in a buffer that the next folded line reuses: the
// values of each outlast the lines after them, whichever field they go to.
TEST(ReadVcards, ValuesOfFoldedLinesOutlastTheFoldedLinesAfterThem) {
    // Every fold takes away one blank only: "TEL:030" and a next line with two blanks before 1234
    // give "030 1234", while "Her" and " r" give "Herr". N and ADR are folded twice, so a single
    // line already passes through the buffer in three pieces. The last folds come in the second
    // card, after the first card's values were taken.
    const std::string text = "BEGIN:VCARD\r\n"
                             "N:Lee;An\r\n n;;Her\r\n r;\r\n"
                             "ADR:;;Linden\r\n str. 5;Ber\r\n lin;;10115;\r\n"
                             "TEL:030\r\n  1234\r\n"
                             "NOTE:first\r\n  note\r\n"
                             "X-MAIDENNAME:Schm\r\n idt\r\n"
                             "BDAY:1960-\r\n 05-12\r\n"
                             "END:VCARD\r\n"
                             "BEGIN:VCARD\r\n"
                             "FN:Anna Ma\r\n ria Lee\r\n"
                             "NOTE:second\r\n  note\r\n"
                             "END:VCARD\r\n";
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics));
    ASSERT_EQ(cards.size(), 2u);
    // Checked only after the whole text is read. A value that still pointed into the shared buffer
    // would by then show pieces of a later line.
    const std::pair<std::size_t, std::string> first[] = {
        {NAME, "Lee"},           {FIRST_NAME, "Ann"},
        {SALUTATION, "Herr"},    {STREET, "Lindenstr. 5"},
        {TOWN, "Berlin"},        {POSTCODE, "10115"},
        {PHONE, "030 1234"},     {REMARK, "first note"},
        {BIRTH_NAME, "Schmidt"}, {BORN_ON, "1960-05-12"}};
    for (const auto& [field, value] : first) {
        EXPECT_EQ(cards[0].values[field], value) << "field " << field;
    }
    EXPECT_EQ(cards[1].values[NAME], "Lee");
    EXPECT_EQ(cards[1].values[FIRST_NAME], "Anna Maria");
    EXPECT_EQ(cards[1].values[REMARK], "second note");
}

// Keys compare apart from case: A to Z become small letters, and nothing
// else changes, the signs beside them in ASCII and the bytes of letters
// beyond ASCII among them, wherever they stand in a long UID.
TEST(ReadVcards, KeysAreTheUidsWithSmallLetters) {
    // The signs next to the letters are the edges of the range: @ is 0x40 before A, [ is 0x5B
    // after Z, and ` and { stand around a to z. 0xC3 without its top bit is 0x43, the letter C, so
    // a conversion that ignores this bit would change it. When editing the literal, note that a
    // hex escape runs on over following hex digits; Q, - and @ end it here.
    const std::string uid = "@AZ[`az{\xC3\x84Q-\xC3\xA4@Z[";
    // Shifts of 0 to 8 bring each byte of the UID to every offset within a group of eight bytes,
    // so a conversion that works on several bytes at once is tried at each of them, and at
    // different total lengths.
    for (std::size_t shift = 0; shift < 9; ++shift) {
        const std::string text =
            "BEGIN:VCARD\nUID:" + std::string(shift, 'X') + uid + "\nN:A;;;;\nEND:VCARD\n";
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics));
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].key, std::string(shift, 'x') + "@az[`az{\xC3\x84q-\xC3\xA4@z[")
            << "shift " << shift;
    }
}

// UIDs and link targets both become small letters, which lets the target urn:uuid:b2 meet the UID
// written URN:UUID:B2. Of the relations, spouse and parent become links; friend does not and is
// reported instead.
TEST(ReadVcards, ReadsSeveralCardsWithTheirUidsAndRelations) {
    const std::string text = "BEGIN:VCARD\nVERSION:4.0\nUID:urn:uuid:A1\nN:A;;;;\n"
                             "RELATED;TYPE=spouse:urn:uuid:b2\nRELATED;TYPE=friend:urn:uuid:b2\n"
                             "EMAIL:a@example.org\nEND:VCARD\n\n"
                             "BEGIN:VCARD\nVERSION:4.0\nUID:URN:UUID:B2\nN:B;;;;\n"
                             "RELATED;TYPE=\"parent\";VALUE=uri:urn:uuid:a1\nEND:VCARD\n";
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].key, "urn:uuid:a1");
    EXPECT_EQ(cards[1].key, "urn:uuid:b2");
    ASSERT_EQ(cards[0].links.size(), 1u);
    EXPECT_EQ(cards[0].links[0].kind, LinkKind::PARTNER);
    EXPECT_EQ(cards[0].links[0].target, "urn:uuid:b2");
    ASSERT_EQ(cards[1].links.size(), 1u);
    EXPECT_EQ(cards[1].links[0].kind, LinkKind::PARENT);
    // The place of a card is the line of its BEGIN: eight lines of the first card and an empty one
    // come before it.
    EXPECT_EQ(cards[1].place.line, 10);
    ASSERT_EQ(diagnostics.messages.size(), 1u);
    // One message covers the properties left out. Its names are not in the order of the file,
    // where the friend's RELATED comes before EMAIL.
    EXPECT_EQ(diagnostics.messages[0],
              "in.vcf:1: warning: not kept (the card has no field for it): EMAIL, RELATED");
}

struct FaultCase {
    std::string text;
    std::string message;
};

TEST(ReadVcards, RefusesBrokenFilesNamingTheLine) {
    const FaultCase cases[] = {
        {"BEGIN:VCARD\nN:A;;;;\n",
         "in.vcf:1: error: vCard without END:VCARD (the file ends first)"},
        {"BEGIN:VCARD\nN:A\nBEGIN:VCARD\nN:B\nEND:VCARD\n",
         "in.vcf:1: error: vCard without END:VCARD (the next begins on line 3)"},
        {"BEGIN:VCARD\nEND:VCARD\nN:A\n",
         "in.vcf:3: error: outside a vCard (BEGIN:VCARD expected)"},
        {"BEGIN:VCARD\nno colon here\nEND:VCARD\n",
         "in.vcf:2: error: not a vCard line: \"no colon here\""},
        {"Name,Phone\nA,1\n", "in.vcf:1: error: outside a vCard (BEGIN:VCARD expected)"},
    };
    for (const FaultCase& c : cases) {
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        EXPECT_FALSE(readVcards(c.text, "in.vcf", cards, diagnostics)) << c.text;
        EXPECT_TRUE(diagnostics.failed);
        ASSERT_FALSE(diagnostics.messages.empty()) << c.text;
        // The error is the last message; the test leaves room for warnings before it.
        EXPECT_EQ(diagnostics.messages.back(), c.message) << c.text;
    }
}

// Lines of every length, with both line ends and empty lines between them,
// come out whole with their numbers; empty ones are skipped.
TEST(ReadLogicalLine, SplitsLinesOfEveryLength) {
    std::string text;
    std::vector<std::string> expected;
    // Lengths of 1 to 40 signs, so that line ends fall on many different offsets.
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string line = "L" + std::string(length, 'x');
        text += line + (length % 2 == 0 ? "\r\n" : "\n") + (length % 5 == 0 ? "\r\n" : "");
        expected.push_back(line);
    }
    // The last line has no line end and must still be returned.
    text += "END";
    expected.push_back("END");
    LineReader reader{text};
    LogicalLine line;
    int number = 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(readLogicalLine(reader, line)) << "line " << i;
        EXPECT_EQ(line.text, expected[i]) << "line " << i;
        EXPECT_EQ(line.line, number) << "line " << i;
        // Skipped empty lines still count, so the number goes up by two after each line that has
        // one behind it.
        number += i % 5 == 0 ? 2 : 1;
    }
    EXPECT_FALSE(readLogicalLine(reader, line));
}

// Continuations join their line without their first blank or tab, also after
// empty lines; a carriage return that ends no line stays in it.
TEST(ReadLogicalLine, JoinsContinuationsAfterEmptyLines) {
    const std::string text = "NOTE:folded\r\n  on\r\nNOTE:after an empty line\r\n\r\n\ton\n"
                             "NOTE:after a line feed alone\n\n on\nA\rB:cr inside\r\nLAST:x\r";
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "NOTE:folded on"},
        {3, "NOTE:after an empty lineon"},
        {6, "NOTE:after a line feed aloneon"},
        {9, "A\rB:cr inside"},
        {10, "LAST:x"},
    };
    LineReader reader{text};
    LogicalLine line;
    for (const auto& [number, joined] : expected) {
        ASSERT_TRUE(readLogicalLine(reader, line)) << joined;
        EXPECT_EQ(line.line, number) << joined;
        EXPECT_EQ(line.text, joined);
    }
    EXPECT_FALSE(readLogicalLine(reader, line));
}

// A quoted-printable line's soft line break ("=" at its end) joins the next
// line as it is, blanks and all, also after CR CR LF; an "=" at the end of
// another line is its text.
TEST(ReadLogicalLine, JoinsQuotedPrintableSoftLineBreaks) {
    const std::string text = "NOTE;ENCODING=QUOTED-PRINTABLE:a=3D=\r\n b=\r\r\nc\r\n"
                             "NOTE:not quoted-printable=\r\nnext:x\r\n"
                             "TEL;HOME;QUOTED-PRINTABLE:=\r\n\r\nX:y\r\n";
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "NOTE;ENCODING=QUOTED-PRINTABLE:a=3D bc"},
        {4, "NOTE:not quoted-printable="},
        {5, "next:x"},
        {6, "TEL;HOME;QUOTED-PRINTABLE:"},
        {8, "X:y"},
    };
    LineReader reader{text};
    LogicalLine line;
    for (const auto& [number, joined] : expected) {
        ASSERT_TRUE(readLogicalLine(reader, line)) << joined;
        EXPECT_EQ(line.line, number) << joined;
        EXPECT_EQ(line.text, joined);
    }
    EXPECT_FALSE(readLogicalLine(reader, line));
    std::string decoded;
    EXPECT_TRUE(decodeQuotedPrintable("M=C3=BCller=3D=0d=0A", decoded));
    EXPECT_EQ(decoded, "M\xC3\xBCller=\r\n");
    // An escape with one digit is refused, and the output then holds the input unchanged in place
    // of the earlier result.
    EXPECT_FALSE(decodeQuotedPrintable("a=4", decoded));
    EXPECT_EQ(decoded, "a=4");
}

struct PartsCase {
    std::string line;
    bool parsed;
    std::string name;
    std::string parameters;
    std::string value;
};

// A logical line taken apart: its group left out, its parameters kept as
// written (a colon in quotes among them), the value after the first colon
// outside quotes; a line without a name or a colon is none.
TEST(ParseContentLine, TakesALineApartIntoNameParametersAndValue) {
    // Only the part up to the first dot is the group, so "a.b.NOTE" keeps the name "b.NOTE". The
    // parameters begin with their semicolon, even if nothing follows it. In the last row the quote
    // is never closed, so the colon counts as quoted and the line has none.
    const PartsCase cases[] = {
        {"N:Lee;Ann", true, "N", "", "Lee;Ann"},
        {"item1.TEL:1", true, "TEL", "", "1"},
        {"a.b.NOTE:x", true, "b.NOTE", "", "x"},
        {"ADR;TYPE=home:;;x", true, "ADR", ";TYPE=home", ";;x"},
        {"TEL;X-P=\"a:b\";TYPE=fax:030", true, "TEL", ";X-P=\"a:b\";TYPE=fax", "030"},
        {"N;:x", true, "N", ";", "x"},
        {"X:", true, "X", "", ""},
        {"NOTE:a:b", true, "NOTE", "", "a:b"},
        {"NOCOLON", false, "", "", ""},
        {":no name", false, "", "", ""},
        {"TEL;TYPE=\"open:x", false, "", "", ""},
    };
    for (const PartsCase& c : cases) {
        ContentLine line;
        ASSERT_EQ(parseContentLine(c.line, line), c.parsed) << c.line;
        // For a refused line only the result is checked; the other columns of such a row are not
        // used.
        if (c.parsed) {
            EXPECT_EQ(line.name, c.name) << c.line;
            EXPECT_EQ(line.parameters, c.parameters) << c.line;
            EXPECT_EQ(line.value, c.value) << c.line;
        }
    }
}

// What a line's parameters say: TYPE values split at commas with their
// quotes left out, a bare parameter a type only as written, the first
// ENCODING and CHARSET without their quotes.
TEST(ParseContentLine, ReadsWhatTheParametersSay) {
    struct Case {
        const char* line;
        std::vector<LineType> types;
        bool otherType;
        bool preferredFirst;
        std::string encoding;
        std::string charset;
    };
    // A bare or listed PREF is a type, while PREF=1 sets preferredFirst, also as a quoted entry in
    // a list. otherType does not mean an unknown type: HOME with CELL sets it, and so does an
    // empty TYPE=. A bare parameter in quotes gives neither. An empty first ENCODING still wins
    // over a later one, and parameter names are read in capitals or small letters.
    const Case cases[] = {
        {"TEL:1", {}, false, false, "", ""},
        {"TEL;TYPE=home,PREF:1", {LineType::HOME, LineType::PREF}, false, false, "", ""},
        {"TEL;TYPE=\"home,fax\":1", {LineType::HOME, LineType::FAX}, false, false, "", ""},
        {"TEL;HOME;CELL:1", {LineType::HOME, LineType::CELL}, true, false, "", ""},
        {"TEL;\"home\":1", {}, false, false, "", ""},
        {"TEL;TYPE=work,voice:1", {LineType::VOICE}, true, false, "", ""},
        {"TEL;TYPE=:1", {}, true, false, "", ""},
        {"TEL;PREF=2,\"1\":1", {}, false, true, "", ""},
        {"TEL;PREF:1", {LineType::PREF}, false, false, "", ""},
        {"N;QUOTED-PRINTABLE:x", {LineType::QUOTED_PRINTABLE}, true, false, "", ""},
        {"N;ENCODING=;ENCODING=QUOTED-PRINTABLE:x", {}, false, false, "", ""},
        {"N;encoding=\"8BIT\";CHARSET=\"ISO-8859-1\";charset=UTF-8:x",
         {},
         false,
         false,
         "8BIT",
         "ISO-8859-1"},
        {"RELATED;TYPE=parent;type=Spouse:u",
         {LineType::SPOUSE, LineType::PARENT},
         true,
         false,
         "",
         ""},
    };
    for (const Case& c : cases) {
        ContentLine line;
        ASSERT_TRUE(parseContentLine(c.line, line)) << c.line;
        unsigned types = 0;
        for (const LineType type : c.types) {
            // Bit n stands for the type with number n. The whole set is compared, so a type too
            // many fails as well as a missing one, and the order within a row does not matter.
            types |= 1U << static_cast<unsigned>(type);
        }
        EXPECT_EQ(line.types, types) << c.line;
        EXPECT_EQ(line.otherType, c.otherType) << c.line;
        EXPECT_EQ(line.preferredFirst, c.preferredFirst) << c.line;
        EXPECT_EQ(line.encoding, c.encoding) << c.line;
        EXPECT_EQ(line.charset, c.charset) << c.line;
    }
}

} // namespace
