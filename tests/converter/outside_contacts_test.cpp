#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_fields.h"
#include "cards/card_list.h"
#include "converter/card_building.h"
#include "converter/card_columns.h"
#include "converter/outside_dates.h"
#include "converter/vcard_address.h"
#include "converter/vcard_preference.h"
#include "converter/vcard_reader.h"

namespace {

using namespace converter;

TEST(PreferenceOf, RanksHomeAndPreferredBeforeOtherLinesAndMobilesLast) {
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
        ASSERT_TRUE(parseContentLine(text, line)) << text;
        EXPECT_EQ(preferenceOf(line), preference) << text;
    }
}

TEST(StreetOf, PutsTheBoxAndTheExtendedAddressBesideTheStreetWhereTheyFit) {
    struct Case {
        AddressParts address;
        std::string street;
        std::vector<std::string> leftOut;
    };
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
    const std::size_t capacity = static_cast<std::size_t>(CARD_FIELDS[STREET].maxLength);
    for (const Case& c : cases) {
        const StreetChoice choice = streetOf(c.address, capacity);
        EXPECT_EQ(choice.street, c.street);
        EXPECT_EQ(choice.leftOut, c.leftOut) << c.street;
    }
}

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
    void TearDown() override { clearCards(imported); }
    CardList imported;
};

// The files contacts programs write, one small card per fault: which value
// each field takes, and the warning that names what was assumed or left out.
TEST_F(OutsideContactsTest, VcardsTakeTheRightValuesAndNameWhatTheyLeaveOut) {
    struct Case {
        const char* lines;
        std::size_t field;
        const char* value;
        // A part of the one warning, or empty for none.
        const char* warning;
    };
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
        const std::string text =
            std::string("BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\n") + c.lines + "END:VCARD\n";
        std::vector<ImportedCard> cards;
        Diagnostics diagnostics;
        ASSERT_TRUE(readVcards(text, "in.vcf", cards, diagnostics)) << c.lines;
        ASSERT_TRUE(appendImportedCards(cards, {}, imported, diagnostics)) << c.lines;
        ASSERT_NE(imported.first, nullptr);
        EXPECT_EQ(CARD_FIELDS[c.field].read(imported.last->card), c.value) << c.lines;
        if (*c.warning == '\0') {
            EXPECT_TRUE(diagnostics.messages.empty()) << c.lines << diagnostics.messages.front();
        } else {
            ASSERT_EQ(diagnostics.messages.size(), 1u) << c.lines;
            EXPECT_NE(diagnostics.messages[0].find(c.warning), std::string::npos)
                << diagnostics.messages[0];
        }
        clearCards(imported);
    }
}

} // namespace
