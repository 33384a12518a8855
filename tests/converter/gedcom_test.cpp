/*
 * Checks the GEDCOM writer at two levels: appendGedcomLine by itself, on a long value with a line
 * break, and a whole export, on small families given as text. For the second, familyLinks turns a
 * description into cardList, exports it and keeps just the lines that tie persons and families
 * together. The tests compare these with the expected records, so numbering and order count as
 * well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_families.h"
#include "converter/gedcom_writer.h"
#include "crlf_lines.h"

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
    const std::string out = gedcomOf(exportedCardsOf(cardList, {"family.adr", 0}, diagnostics));
    std::vector<std::string> records;
    for (const std::string& line : crlfLinesOf(out)) {
        if (line.starts_with("0 @I") || line.starts_with("0 @F")) {
            // Cutting "0 " here and "1" below joins "0 @I1@ INDI" and "1 FAMS @F1@" to "@I1@ INDI
            // | FAMS @F1@".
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

} // namespace
