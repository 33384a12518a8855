#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/card_columns.h"
#include "converter/gedcom_writer.h"
#include "crlf_lines.h"
#include "support/card_families.h"

namespace {

using namespace converter;

TEST(AppendGedcomLine, ContinuesLongValuesAndLineBreaks) {
    std::string value;
    for (int i = 0; i < 120; ++i) {
        value += "w\xC3\xB6rter ";
    }
    // The value before the break is 120 times 8 bytes, as ö takes two in UTF-8: 960 bytes, ending
    // in a blank that must survive in front of the line break.
    value += "\nzweite Zeile";
    std::string out;
    appendGedcomLine(out, 1, "NOTE", value);
    std::string joined;
    for (const std::string& line : crlfLinesOf(out)) {
        EXPECT_LE(line.size(), GEDCOM_LINE_LIMIT) << line;
        if (line.starts_with("1 NOTE ")) {
            joined = line.substr(7);
        } else if (line.starts_with("2 CONC ")) {
            // A blank between two words may end one piece but must not begin the next.
            EXPECT_NE(line[7], ' ') << line;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. If ö (C3 B6) were split, the
            // next piece would begin with B6, and B6 & C0 is 80.
            EXPECT_NE(static_cast<unsigned char>(line[7]) & 0xC0, 0x80u) << line;
            joined += line.substr(7);
        } else {
            ASSERT_TRUE(line.starts_with("2 CONT ")) << line;
            joined += "\n" + line.substr(7);
        }
    }
    EXPECT_EQ(joined, value);
}

// The FAM records and the FAMS/FAMC lines of the family, one text per record.
std::vector<std::string> familyLinks(std::string_view family) {
    buildFamily(family);
    Diagnostics diagnostics;
    const std::string out =
        gedcomOf(exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics));
    std::vector<std::string> records;
    for (const std::string& line : crlfLinesOf(out)) {
        if (line.starts_with("0 @I") || line.starts_with("0 @F")) {
            records.push_back(line.substr(2));
        } else if (!records.empty() && (line.starts_with("1 FAM") || line.starts_with("1 HUSB") ||
                                        line.starts_with("1 WIFE") || line.starts_with("1 CHIL"))) {
            records.back() += " |" + line.substr(1);
        }
    }
    return records;
}

class GedcomFamiliesTest : public CardListTest {};

TEST_F(GedcomFamiliesTest, MakesFamiliesOfCouplesAndTheirChildren) {
    // A couple with two children; the father's own father.
    const std::vector<std::string> records =
        familyLinks("1M p2 k3 f5, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2, 5M k1");
    // Card 1 is husband in F1 and child in F2, so it has both links.
    const std::vector<std::string> expected = {
        "@I1@ INDI | FAMS @F1@ | FAMC @F2@",
        "@I2@ INDI | FAMS @F1@",
        "@I3@ INDI | FAMC @F1@",
        "@I4@ INDI | FAMC @F1@",
        "@I5@ INDI | FAMS @F2@",
        "@F1@ FAM | HUSB @I1@ | WIFE @I2@ | CHIL @I3@ | CHIL @I4@",
        "@F2@ FAM | HUSB @I5@ | CHIL @I1@",
    };
    EXPECT_EQ(records, expected);
}

// The man as HUSB and the woman as WIFE wherever the sexes tell them apart;
// two men, two women or two of no sex by their order in the list.
TEST_F(GedcomFamiliesTest, TellsHusbandAndWifeApartBySexOrElseByOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"1M p2, 2W p1", "HUSB @I1@ | WIFE @I2@"}, {"1W p2, 2M p1", "HUSB @I2@ | WIFE @I1@"},
        {"1W p2, 2W p1", "HUSB @I1@ | WIFE @I2@"}, {"1M p2, 2M p1", "HUSB @I1@ | WIFE @I2@"},
        {"1 p2, 2 p1", "HUSB @I1@ | WIFE @I2@"},   {"1 p2, 2W p1", "HUSB @I1@ | WIFE @I2@"},
        {"1W p2, 2 p1", "HUSB @I2@ | WIFE @I1@"},  {"1M p2, 2 p1", "HUSB @I1@ | WIFE @I2@"},
        {"1 p2, 2M p1", "HUSB @I2@ | WIFE @I1@"},
    };
    for (const auto& [family, couple] : cases) {
        const std::vector<std::string> records = familyLinks(family);
        ASSERT_EQ(records.size(), 3u) << family;
        EXPECT_EQ(records[2], std::string("@F1@ FAM | ") + couple) << family;
    }
}

// Two women as a couple with a child whose slots name both: one family.
TEST_F(GedcomFamiliesTest, GivesACoupleOfTwoWomenAndTheirChildOneFamily) {
    const std::vector<std::string> records = familyLinks("1W p2 k3, 2W p1 k3, 3 f1 m2");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3], "@F1@ FAM | HUSB @I1@ | WIFE @I2@ | CHIL @I3@");
}

TEST_F(GedcomFamiliesTest, KeepsBrothersAndSistersWithoutParentsTogether) {
    // The s relations form a ring, 3 to 4 to 5 and back to 3, and give one family of children
    // alone. HUSB and WIFE follow the M or W, not the list order: card 2 is the husband.
    const std::vector<std::string> records = familyLinks("1W p2, 2M p1, 3M s4, 4W s5, 5 s3");
    const std::vector<std::string> expected = {
        "@I1@ INDI | FAMS @F1@",
        "@I2@ INDI | FAMS @F1@",
        "@I3@ INDI | FAMC @F2@",
        "@I4@ INDI | FAMC @F2@",
        "@I5@ INDI | FAMC @F2@",
        "@F1@ FAM | HUSB @I2@ | WIFE @I1@",
        "@F2@ FAM | CHIL @I3@ | CHIL @I4@ | CHIL @I5@",
    };
    EXPECT_EQ(records, expected);
}

// The structures of the one card's individual record with the fields given
// (code page 437) whose level 1 line has the tag, each line with those below it.
std::vector<std::string>
structureOf(std::initializer_list<std::pair<std::size_t, const char*>> fields,
            std::string_view tag) {
    buildFamily("1");
    for (const auto& [field, text] : fields) {
        cards::CARD_FIELDS[field].store(cards::cardModel.cardList.first->card, text);
    }
    Diagnostics diagnostics;
    const std::string out =
        gedcomOf(exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics));
    std::vector<std::string> lines;
    bool individual = false;
    bool inside = false;
    for (const std::string& line : crlfLinesOf(out)) {
        if (line.starts_with("0 ")) {
            individual = line == "0 @I1@ INDI";
            inside = false;
        } else if (line.starts_with("1 ")) {
            inside = individual && line.substr(2).starts_with(tag);
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

using Structure = std::vector<std::string>;

struct StructureCase {
    std::initializer_list<std::pair<std::size_t, const char*>> fields;
    Structure lines;
};

class GedcomIndividualTest : public CardListTest {};

// Readers take the first NAME as the name a person goes by, and one without
// a TYPE as the birth name: beside a different birth name it is the married
// name, whatever the sex.
TEST_F(GedcomIndividualTest, TypesTheNameBesideADifferentBirthNameAsMarried) {
    const StructureCase cases[] = {
        {{{FIRST_NAME, "ANNA"}, {NAME, "M\x9ALLER"}, {SEX, "W"}, {BIRTH_NAME, "SCHMIDT"}},
         {"1 NAME ANNA /M\xC3\x9CLLER/", "2 TYPE married", "2 GIVN ANNA", "2 SURN M\xC3\x9CLLER",
          "1 NAME ANNA /SCHMIDT/", "2 TYPE birth", "2 GIVN ANNA", "2 SURN SCHMIDT"}},
        {{{NAME, "MEIER"}, {SEX, "M"}, {BIRTH_NAME, "SCHMIDT"}},
         {"1 NAME /MEIER/", "2 TYPE married", "2 SURN MEIER", "1 NAME /SCHMIDT/", "2 TYPE birth",
          "2 SURN SCHMIDT"}},
        {{{NAME, "MEIER"}, {SEX, "W"}}, {"1 NAME /MEIER/", "2 SURN MEIER"}},
        {{{NAME, "MEIER"}, {BIRTH_NAME, "MEIER"}},
         {"1 NAME /MEIER/", "2 SURN MEIER", "1 NAME /MEIER/", "2 TYPE birth", "2 SURN MEIER"}},
    };
    for (const StructureCase& c : cases) {
        EXPECT_EQ(structureOf(c.fields, "NAME"), c.lines) << c.lines.front();
    }
}

// The address in parts, and as its free-form value only its first line:
// readers that compare the two report every other line as lost.
TEST_F(GedcomIndividualTest, WritesTheAddressInPartsAndItsFirstLine) {
    const StructureCase cases[] = {
        {{{STREET, "LINDENSTR. 5"},
          {POSTCODE, "01067"},
          {TOWN, "DRESDEN"},
          {COUNTRY, "DEUTSCHLAND"},
          {PHONE, "0351 1"},
          {FAX, "0351 2"}},
         {"1 RESI", "2 ADDR LINDENSTR. 5", "3 ADR1 LINDENSTR. 5", "3 CITY DRESDEN", "3 POST 01067",
          "3 CTRY DEUTSCHLAND", "2 PHON 0351 1", "2 FAX 0351 2"}},
        {{{POSTCODE, "01067"}, {TOWN, "DRESDEN"}},
         {"1 RESI", "2 ADDR DRESDEN", "3 CITY DRESDEN", "3 POST 01067"}},
        {{{POSTCODE, "01067"}, {COUNTRY, "DEUTSCHLAND"}},
         {"1 RESI", "2 ADDR 01067", "3 POST 01067", "3 CTRY DEUTSCHLAND"}},
        {{{COUNTRY, "DEUTSCHLAND"}}, {"1 RESI", "2 ADDR DEUTSCHLAND", "3 CTRY DEUTSCHLAND"}},
        {{{PHONE, "0351 1"}}, {"1 RESI", "2 PHON 0351 1"}},
        {{{NAME, "MEIER"}}, {}},
    };
    for (const StructureCase& c : cases) {
        EXPECT_EQ(structureOf(c.fields, "RESI"), c.lines) << c.fields.begin()->second;
    }
}

} // namespace
