#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "converter/card_columns.h"
#include "converter/family_graph_writer.h"
#include "support/card_families.h"

namespace {

using namespace converter;

using Fields = std::initializer_list<std::pair<std::size_t, const char*>>;

// The graph's statements, one per line without its indent, of the family
// with the fields (code page 437) stored on its first card.
std::vector<std::string> graphOf(std::string_view family, Fields fields = {}) {
    buildFamily(family);
    for (const auto& [field, text] : fields) {
        cards::CARD_FIELDS[field].store(cards::cardModel.cardList.first->card, text);
    }
    Diagnostics diagnostics;
    const std::string graph =
        familyGraphOf(exportedCardsOf(cards::cardModel.cardList, {"family.adr", 0}, diagnostics));
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < graph.size();) {
        const std::size_t end = graph.find('\n', start);
        std::string line = graph.substr(start, end - start);
        lines.push_back(line.starts_with("    ") ? line.substr(4) : line);
        start = end == std::string::npos ? graph.size() : end + 1;
    }
    return lines;
}

// The statements after the boxes of the cards: the families.
std::vector<std::string> familiesOf(std::string_view family) {
    std::vector<std::string> lines = graphOf(family);
    std::vector<std::string> families;
    for (const std::string& line : lines) {
        if (!line.starts_with("p") || line.find(" -> ") != std::string::npos) {
            families.push_back(line);
        }
    }
    return std::vector<std::string>(families.begin() + 4, families.end() - 1);
}

class FamilyGraphTest : public CardListTest {};

// Name, first name and the years on lines of their own (\n in the DOT
// string), quotes and backslashes escaped.
TEST_F(FamilyGraphTest, LabelsEachBoxWithTheNamesAndTheYears) {
    const struct {
        Fields fields;
        const char* label;
    } cases[] = {
        {{{NAME, "M\x9ALLER"}, {FIRST_NAME, "HANS"}, {BORN_ON, "12.05.1960"}},
         "M\xC3\x9CLLER\\nHANS\\n* 1960"},
        {{{NAME, "M"}, {BORN_ON, "01.05.1930"}, {DIED_ON, "17.06.1990"}},
         "M\\n1930\xE2\x80\x93"
         "1990"},
        {{{NAME, "M"}, {BORN_ON, "01.05.1930"}, {DIED_IN, "HAMBURG"}}, "M\\n* 1930 \xE2\x80\xA0"},
        {{{NAME, "M"}, {DIED_ON, "17.06.1990"}}, "M\\n\xE2\x80\xA0 1990"},
        {{{NAME, "M"}, {BORN_ON, "1930"}, {DIED_ON, "1990"}}, "M\\n\xE2\x80\xA0"},
        {{{FIRST_NAME, "ANNA"}}, "ANNA"},
        {{}, "KARTE 1"},
        {{{NAME, "O\"NEIL\\"}, {FIRST_NAME, "\\N"}}, "O\\\"NEIL\\\\\\n\\\\N"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = graphOf("1", c.fields);
        EXPECT_EQ(lines[4], std::string("p1 [label=\"") + c.label + "\"];") << c.label;
    }
}

struct FamilyCase {
    const char* family;
    std::vector<std::string> statements;
};

const char* const POINT = " [shape=point, width=0.06];";

// Partners side by side with the family's point between them (kept together
// by an invisible cluster), their children below it; a parent alone above
// the child; brothers and sisters without parents below a point of their own.
TEST_F(FamilyGraphTest, DrawsCouplesSideBySideAndChildrenBelowThem) {
    const FamilyCase cases[] = {
        {"1M p2 k3 f5, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2, 5M k1",
         {std::string("f1") + POINT,
          "subgraph cluster_f1 { style=invis; { rank=same; p1 -> f1 -> p2; } }", "f1 -> p3;",
          "f1 -> p4;", "p5 -> p1;"}},
        // The man on the left, whatever the order of the list.
        {"1W p2, 2M p1",
         {std::string("f1") + POINT,
          "subgraph cluster_f1 { style=invis; { rank=same; p2 -> f1 -> p1; } }"}},
        // A child of a partner and another: that pair joined by a dashed
        // line, outside a cluster, as the father is in his couple's.
        {"1M p2, 2W p1, 3 f1 m4, 4W",
         {std::string("f1") + POINT,
          "subgraph cluster_f1 { style=invis; { rank=same; p1 -> f1 -> p2; } }",
          std::string("f2") + POINT, "{ rank=same; p1 -> f2 -> p4 [style=dashed]; }", "f2 -> p3;"}},
        {"1 s2, 2 s3, 3 s1", {std::string("f1") + POINT, "f1 -> p1;", "f1 -> p2;", "f1 -> p3;"}},
        {"1W k2, 2 m1", {"p1 -> p2;"}},
        {"1, 2", {}},
    };
    for (const FamilyCase& c : cases) {
        EXPECT_EQ(familiesOf(c.family), c.statements) << c.family;
    }
}

// A graph dot reads: its settings first, every card a box, the end.
TEST_F(FamilyGraphTest, WritesOneGraphWithTheSettingsFirst) {
    const std::vector<std::string> lines = graphOf("1, 2");
    const std::vector<std::string> expected = {
        "digraph Familie {",
        "graph [charset=\"UTF-8\", newrank=true, rankdir=TB, nodesep=0.25, ranksep=0.5];",
        "node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];",
        "edge [arrowhead=none];",
        "p1 [label=\"KARTE 1\"];",
        "p2 [label=\"KARTE 2\"];",
        "}"};
    EXPECT_EQ(lines, expected);
}

} // namespace
