/*
 * Checks how vCards and CSV tables from contacts programs become card fields, and which messages
 * tell what was assumed or dropped. The first tests call single decisions directly: how a line
 * ranks, what goes into the street, how an ambiguous date was read. The fixture test runs the
 * whole vCard path, readVcards into ImportedCard records and then appendImportedCards into a card
 * list, so it expects capitals and converted dates. The CSV tests stop after readCsv and expect
 * values as read, so 5/12/1960 stays 5/12/1960. Diagnostics and records are made new for each
 * table or case, so messages and cards of one never count for another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "converter/card_building.h"
#include "converter/card_columns.h"
#include "converter/csv_table.h"
#include "converter/outside_dates.h"
#include "converter/vcard_address.h"
#include "converter/vcard_preference.h"
#include "converter/vcard_reader.h"

namespace {

using namespace converter;

// Checks the category of a single line; which of two lines wins is left to the fixture test below.
TEST(PreferenceOf, RanksHomeAndPreferredBeforeOtherLinesAndMobilesLast) {
    // Each parameter style is tried: TYPE=, a quoted list, bare words as in TEL;HOME, and small
    // letters. CELL outweighs the rest, so home,cell,pref is still MOBILE. PREF=2 does not count
    // as preferred, so a home line with it is plain HOME. A type of voice alone says nothing about
    // the place and stays UNTYPED, while voice,work is OTHER.
    const std::pair<const char*, Preference> cases[] = {
        {"TEL;TYPE=HOME;TYPE=PREF:1", Preference::HOME_PREFERRED},
        {"TEL;TYPE=home,pref:1", Preference::HOME_PREFERRED},
        {"TEL;TYPE=\"home,voice\";PREF=1:1", Preference::HOME_PREFERRED},
        {"TEL;HOME;VOICE;PREF:1", Preference::HOME_PREFERRED},
        {"TEL;HOME:1", Preference::HOME},
        {"TEL;TYPE=home;PREF=2:1", Preference::HOME},
        {"ADR;TYPE=home,postal:;;x", Preference::HOME},
        {"TEL;TYPE=WORK;PREF=1:1", Preference::PREFERRED},
        {"TEL;PREF:1", Preference::PREFERRED},
        {"TEL:1", Preference::UNTYPED},
        {"TEL;TYPE=voice:1", Preference::UNTYPED},
        {"TEL;VALUE=uri:tel:1", Preference::UNTYPED},
        {"TEL;TYPE=WORK:1", Preference::OTHER},
        {"TEL;TYPE=voice,work:1", Preference::OTHER},
        {"ADR;WORK:;;x", Preference::OTHER},
        {"TEL;TYPE=CELL:1", Preference::MOBILE},
        {"TEL;TYPE=home,cell,pref:1", Preference::MOBILE},
        {"TEL;CELL:1", Preference::MOBILE},
    };
    for (const auto& [text, preference] : cases) {
        ContentLine line;
        // Stops the test on a line that does not parse, since the preference of an unfilled line
        // would mean nothing.
        ASSERT_TRUE(parseContentLine(text, line)) << text;
        EXPECT_EQ(preferenceOf(line), preference) << text;
    }
}

// Covers the order of choice as well as the room: with both parts given, the extended address is
// tried beside the street before the box.
TEST(StreetOf, PutsTheBoxAndTheExtendedAddressBesideTheStreetWhereTheyFit) {
    struct Case {
        AddressParts address;
        std::string street;
        std::vector<std::string> leftOut;
    };
    // The initialisers fill box, extended address and street, in that order. The lengths decide:
    // "Hauptstr. 1, Hinterhaus" has 23 characters and fits, but ", Postfach 12" would make it 36,
    // so the box is left out. The street with \xC3\x9F comes to 27 characters (28 bytes in UTF-8)
    // and must fit; "Lange Strasse 100 a, Gartenhaus" would be 31 and must not. That literal is
    // split after \x9F because the following e would otherwise be taken as another hex digit.
    const Case cases[] = {
        {{"", "", "Hauptstr. 1"}, "Hauptstr. 1", {}},
        {{"Postfach 12", "Hinterhaus", "Hauptstr. 1"},
         "Hauptstr. 1, Hinterhaus",
         {"post-office box \"Postfach 12\""}},
        {{"Postfach 12", "", "Hauptstr. 1"}, "Hauptstr. 1, Postfach 12", {}},
        {{"Postfach 12", "", ""}, "Postfach 12", {}},
        {{"", "Hauptstr. 1\n10115 Berlin", ""}, "Hauptstr. 1, 10115 Berlin", {}},
        {{"", "Hinterhaus",
          "Lange Stra\xC3\x9F"
          "e 10"},
         "Lange Stra\xC3\x9F"
         "e 10, Hinterhaus",
         {}},
        {{"", "Gartenhaus", "Lange Strasse 100 a"},
         "Lange Strasse 100 a",
         {"extended address \"Gartenhaus\""}},
    };
    // Taken from the field table, so a changed street length moves the limit here too; the cases
    // hold only while 27 characters fit and 31 do not.
    const std::size_t capacity = static_cast<std::size_t>(cards::CARD_FIELDS[STREET].maxLength);
    for (const Case& c : cases) {
        const StreetChoice choice = streetOf(c.address, capacity);
        EXPECT_EQ(choice.street, c.street);
        EXPECT_EQ(choice.leftOut, c.leftOut) << c.street;
    }
}

// Two things are reported, joined by "; ": a day-first reading for slashes, and the century given
// to a two-digit year. Dots settle the order, so 03.03.68 reports only the year, and a four-digit
// year leaves 11/12/1944 with "day first" alone. An empty text means nothing was assumed.
TEST(AssumedOf, NamesWhatAnAmbiguousDateWasReadAs) {
    const std::pair<const char*, const char*> cases[] = {
        {"03.03.68", "68 as 1968"},  {"11/12/44", "day first; 44 as 1944"},
        {"11/12/1944", "day first"}, {"1.5.60 ", "60 as 1960"},
        {"12.05.1960", ""},          {"1960-05-12", ""},
        {"1960-05-12T10:00", ""},    {"19600512", ""},
        {"12 MAI 1960", ""},
    };
    for (const auto& [value, assumed] : cases) {
        EXPECT_EQ(assumedOf(value), assumed) << value;
    }
}

class OutsideContactsTest : public ::testing::Test {
  protected:
    // Frees the cards when a failed ASSERT leaves the test in the middle of a case. After a full
    // run the loop has already cleared the list, so clearCards must accept an empty one.
    void TearDown() override { cards::clearCards(imported); }
    cards::CardList imported;
};

// The files contacts programs write, one small card per fault: which value
// each field takes, and the warning that names what was assumed or left out.
TEST_F(OutsideContactsTest, VcardsTakeTheRightValuesAndNameWhatTheyLeaveOut) {
    struct Case {
        const char* lines;
        // Index into cards::CARD_FIELDS, whose read function fetches the value from the finished
        // card.
        std::size_t field;
        const char* value;
        // A part of the one warning, or empty for none.
        const char* warning;
    };
    // Where two lines compete, the cases put the winner both first and second, so the choice
    // cannot rest on the order in the file. A mobile number alone is still taken, without a
    // warning. Fax lines compete among themselves: the third TEL in that case does not touch FAX.
    const Case cases[] = {
        // A seven-part address: the box beside the street, the region named.
        {"ADR:Postfach 12;;Hauptstr. 1;Berlin;BE;10115;Germany\n", STREET,
         "HAUPTSTR. 1, POSTFACH 12", "ADR: not kept: region \"BE\" (the card has no field for it)"},
        {"ADR:Postfach 12;;Hauptstr. 1;Berlin;BE;10115;Germany\n", TOWN, "BERLIN", "region \"BE\""},
        {"ADR:;Hinterhaus;Lange Strasse 100 a;Berlin;;10115;\n", STREET, "LANGE STRASSE 100 A",
         "ADR: not kept: extended address \"Hinterhaus\" (no room beside the street)"},
        // The whole address in the extended part, as Gmail writes it.
        {"ADR;TYPE=HOME:;Hauptstr. 1\\n10115 Berlin;;;;;\n", STREET, "HAUPTSTR. 1, 10115 BERLIN",
         ""},
        // WORK before HOME;PREF, CELL before HOME: the home ones win.
        {"TEL;TYPE=WORK:030 1\nTEL;TYPE=HOME;TYPE=PREF:030 2\n", PHONE, "030 2",
         "not kept (the card takes the home or preferred one): TEL;TYPE=WORK \"030 1\""},
        {"TEL;CELL:0171 1\nTEL;HOME:030 2\n", PHONE, "030 2",
         "not kept (the card takes the home or preferred one): TEL;CELL \"0171 1\""},
        {"TEL;CELL:0171 1\n", PHONE, "0171 1", ""},
        {"TEL;TYPE=HOME:030 2\nTEL;TYPE=WORK:030 1\n", PHONE, "030 2", "TEL;TYPE=WORK \"030 1\""},
        {"TEL;WORK;FAX:030 8\nTEL;HOME;FAX:030 9\nTEL;WORK:030 1\n", FAX, "030 9",
         "TEL;WORK;FAX \"030 8\""},
        {"ADR;TYPE=work:;;Amtsweg 3;Bonn;;;\nADR;TYPE=home:;;Hauptstr. 1;Berlin;;;\n", STREET,
         "HAUPTSTR. 1",
         "not kept (the card takes the home or preferred one): ADR;TYPE=work "
         "\"Amtsweg 3\""},
        // Ambiguous dates: converted as the date rules do, with what they assumed.
        {"BDAY:03.03.68\n", BORN_ON, "03.03.1968",
         "GEBOREN AM \"03.03.68\" is ambiguous; read as 03.03.1968 (68 as 1968)"},
        {"BDAY:11/12/44\n", BORN_ON, "11.12.1944",
         "GEBOREN AM \"11/12/44\" is ambiguous; read as 11.12.1944 (day first; 44 as 1944)"},
        {"BDAY:1960-05-12\n", BORN_ON, "12.05.1960", ""},
        {"BDAY:1960-05-12\nDEATHDATE:1950-01-02\n", DIED_ON, "02.01.1950",
         "GESTORBEN AM 02.01.1950 is before GEBOREN AM 12.05.1960; kept as read"},
    };
    for (const Case& c : cases) {
        // The case's lines go straight before END:VCARD, so each must end in a line feed, or its
        // last line would run into the END.
        const std::string text =
            std::string("BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\n") + c.lines + "END:VCARD\n";
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics)) << c.lines;
        // Gets the same diagnostics as readVcards, so the count below covers reading and building
        // together.
        ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics)) << c.lines;
        ASSERT_NE(imported.first, nullptr);
        // The list was empty before this case, so its last card is the one just built.
        EXPECT_EQ(cards::CARD_FIELDS[c.field].read(imported.last->card), c.value) << c.lines;
        if (*c.warning == '\0') {
            // The text after << is evaluated only when the check fails, that is when there is a
            // message, so front() is not called on an empty list.
            EXPECT_TRUE(diagnostics.messages.empty()) << c.lines << diagnostics.messages.front();
        } else {
            // Exactly one message: a second, unexpected warning fails the case even if the first
            // one matches.
            ASSERT_EQ(diagnostics.messages.size(), 1u) << c.lines;
            EXPECT_NE(diagnostics.messages[0].find(c.warning), std::string::npos)
                << diagnostics.messages[0];
        }
        // Empties the list for the next case, so that the check of imported.first cannot pass on
        // an older card.
        cards::clearCards(imported);
    }
}

// The CSV exports of contacts programs, as their English versions name the
// columns: which column fills which field, home before work.
TEST(ReadCsv, TakesTheColumnsOfContactsProgramsExports) {
    struct Case {
        const char* table;
        std::size_t field;
        const char* value;
    };
    // Outlook, with the work address and number first.
    const char* outlook =
        "First Name,Middle Name,Last Name,Title,Job Title,Business Street,Business City,"
        "Business Postal Code,Home Street,Home City,Home Postal Code,Home Country/Region,"
        "Business Phone,Mobile Phone,Home Phone,Home Fax,Birthday,Notes,E-mail Address\r\n"
        "Ann,Mary,Lee,Mrs.,Teacher,Amtsweg 3,Bonn,53111,Hauptstr. 1,Berlin,10115,Germany,"
        "0228 1,0171 1,030 2,030 9,5/12/1960,a note,ann@example.org\r\n";
    // Thunderbird, with the birthday in three columns and a second address line.
    const char* thunderbird =
        "First Name,Last Name,Display Name,Work Phone,Fax Number,Mobile Number,Home Address,"
        "Home Address 2,Home City,Home State,Home ZipCode,Home Country,Birth Year,Birth "
        "Month,Birth Day,Notes\r\n"
        "Ann,Lee,Ann Lee,0228 1,030 9,0171 1,Hauptstr. 1,Hinterhaus,Berlin,BE,10115,Germany,"
        "1960,5,12,\r\n"
        ",,Acer America,,,,,,,,,,,,,\r\n";
    // Google, its groups typed in each row; the primary home address marked "* ".
    const char* google =
        "Name,Given Name,Additional Name,Family Name,Birthday,Notes,Address 1 - Type,"
        "Address 1 - Street,Address 1 - City,Address 2 - Type,Address 2 - Street,"
        "Address 2 - City,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
        "Phone 3 - Type,Phone 3 - Value,Organization 1 - Title\r\n"
        "Ann Lee,Ann,,Lee,1960-05-12,x,Work,Amtsweg 3,Bonn,* Home,Hauptstr. 1,Berlin,Mobile,"
        "0171 1,Work,0228 1,Home Fax,030 9,Teacher\r\n";
    // The middle name joins the first name. The outlook table gives PHONE the home number although
    // work and mobile come first; thunderbird and google have no home number, and work wins over
    // mobile. Thunderbird's three birthday columns 1960, 5, 12 become 12.5.1960, without added
    // zeros. In the google table the type cell of each group decides, so "* Home" beats Work for
    // the address and "Home Fax" goes to FAX.
    const Case cases[] = {
        {outlook, FIRST_NAME, "Ann Mary"},
        {outlook, NAME, "Lee"},
        {outlook, SALUTATION, "Mrs."},
        {outlook, PROFESSION, "Teacher"},
        {outlook, STREET, "Hauptstr. 1"},
        {outlook, TOWN, "Berlin"},
        {outlook, POSTCODE, "10115"},
        {outlook, COUNTRY, "Germany"},
        {outlook, PHONE, "030 2"},
        {outlook, FAX, "030 9"},
        {outlook, BORN_ON, "5/12/1960"},
        {outlook, REMARK, "a note"},
        {thunderbird, STREET, "Hauptstr. 1, Hinterhaus"},
        {thunderbird, POSTCODE, "10115"},
        {thunderbird, PHONE, "0228 1"},
        {thunderbird, FAX, "030 9"},
        {thunderbird, BORN_ON, "12.5.1960"},
        {google, FIRST_NAME, "Ann"},
        {google, NAME, "Lee"},
        {google, STREET, "Hauptstr. 1"},
        {google, TOWN, "Berlin"},
        {google, PHONE, "0228 1"},
        {google, FAX, "030 9"},
        {google, PROFESSION, "Teacher"},
        {google, BORN_ON, "1960-05-12"},
    };
    for (const Case& c : cases) {
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        ASSERT_TRUE(readCsv(c.table, "in.csv", 0, ',', cards, diagnostics)) << c.table;
        // At least one, not exactly one: the thunderbird table has a second row, which only the
        // next test's table checks in a like form.
        ASSERT_GE(cards.size(), 1u);
        EXPECT_EQ(cards[0].values[c.field], c.value) << c.table << " field " << c.field;
    }
}

// The second row has only a display name, which is split into first name and name. In the first
// row the name columns are filled, and the display name is dropped without a message.
TEST(ReadCsv, NamesWhatAContactsProgramsRowLeavesOut) {
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    ASSERT_TRUE(readCsv("First Name,Last Name,Display Name,Nickname,Home Phone,Work Phone\r\n"
                        "Ann,Lee,Ann Lee,Annie,030 2,0228 1\r\n"
                        ",,Acer America,,,\r\n",
                        "in.csv", 0, ',', cards, diagnostics));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].values[NAME], "America");
    EXPECT_EQ(cards[1].values[FIRST_NAME], "Acer");
    EXPECT_EQ(diagnostics.messages,
              (std::vector<std::string>{
                  "in.csv:1: warning: columns that fill no card field, skipped: \"Nickname\"",
                  "in.csv:2: warning: not kept (the card takes the home or preferred one): "
                  "\"Work Phone\" \"0228 1\""}));
}

TEST(ReadCsv, StillRefusesAHeaderOfNoKnownColumns) {
    std::vector<ImportedCard> cards;
    Diagnostics diagnostics;
    EXPECT_FALSE(readCsv("Nickname,Pager Number\r\nx,y\r\n", "in.csv", 0, ',', cards, diagnostics));
    // Needed before back(), which must not be called on an empty list.
    ASSERT_FALSE(diagnostics.messages.empty());
    // Looks only at the last message, so others may come before the refusal.
    EXPECT_NE(diagnostics.messages.back().find("the header names no card field"),
              std::string::npos);
}

} // namespace
