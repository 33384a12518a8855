#include "converter/family_graph_writer.h"

#include <string_view>

#include "converter/card_columns.h"
#include "converter/families.h"

namespace converter {
namespace {

std::string personNode(int position) {
    return "p" + std::to_string(position + 1);
}

std::string familyNode(int number) {
    return "f" + std::to_string(number + 1);
}

// "1930–1990", "* 1960" (no death given), "* 1930 †" (died, the year not
// given), "† 1990", "†"; empty when nothing is given. Dead is a date or a
// place of death, as the birthday calendar counts it.
std::string yearsOf(const ExportedCard& card) {
    const bool dead = !card.card->diedOn.text().empty() || !card.card->diedIn.text().empty();
    const std::string born = card.bornOn ? std::to_string(card.bornOn->year) : "";
    const std::string died = card.diedOn ? std::to_string(card.diedOn->year) : "";
    if (!born.empty() && !died.empty()) {
        return born + "\u2013" + died;
    }
    if (!born.empty()) {
        return "* " + born + (dead ? " \u2020" : "");
    }
    if (!died.empty()) {
        return "\u2020 " + died;
    }
    return dead ? "\u2020" : "";
}

// NAME, VORNAME and the years on lines of their own; the card's number
// when it has no name.
std::string labelOf(const ExportedCard& card, const CardTexts& texts) {
    std::string label;
    for (const std::size_t field : {NAME, FIRST_NAME}) {
        if (!texts[field].empty()) {
            label += (label.empty() ? "" : "\n") + texts[field];
        }
    }
    if (label.empty()) {
        label = "KARTE " + std::to_string(card.id);
    }
    const std::string years = yearsOf(card);
    if (!years.empty()) {
        label += "\n" + years;
    }
    return label;
}

void appendPerson(std::string& out, const ExportedCard& card, int position, CardTexts& texts) {
    fillTexts(card, texts);
    out += "    " + personNode(position) + " [label=\"";
    appendDotText(out, labelOf(card, texts));
    out += "\"];\n";
}

bool arePartners(const std::vector<ExportedCard>& cards, int a, int b) {
    return cards[a].slots[cards::relationSlotOf(cards::RelationKind::partner)] == b ||
           cards[b].slots[cards::relationSlotOf(cards::RelationKind::partner)] == a;
}

// Two heads stand side by side with the family's point between them, joined
// by a line (dashed for parents not recorded as partners); their children
// hang from the point. The three are a cluster (drawn as nothing), which dot
// keeps together in their row, where neither head is in one already (a card
// can be in one cluster only): without it dot may put others between them.
// A parent alone has the children straight below; brothers and sisters
// without recorded parents hang from a point of their own.
void appendFamily(std::string& out, const std::vector<ExportedCard>& cards, const Family& family,
                  int number, std::vector<bool>& clustered) {
    const bool couple = family.husband >= 0 && family.wife >= 0;
    const int single = family.husband >= 0 ? family.husband : family.wife;
    const std::string top = couple || single < 0 ? familyNode(number) : personNode(single);
    if (couple || single < 0) {
        out += "    " + top + " [shape=point, width=0.06];\n";
    }
    if (couple) {
        const bool cluster = !clustered[family.husband] && !clustered[family.wife];
        out += cluster ? "    subgraph cluster_" + top + " { style=invis; " : "    ";
        out += "{ rank=same; " + personNode(family.husband) + " -> " + top + " -> " +
               personNode(family.wife);
        out += arePartners(cards, family.husband, family.wife) ? "; }" : " [style=dashed]; }";
        out += cluster ? " }\n" : "\n";
        if (cluster) {
            clustered[family.husband] = true;
            clustered[family.wife] = true;
        }
    }
    for (const int child : family.children) {
        out += "    " + top + " -> " + personNode(child) + ";\n";
    }
}

} // namespace

void appendDotText(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
}

std::string familyGraphOf(const std::vector<ExportedCard>& cards) {
    std::string out;
    out.reserve(512 + cards.size() * 120);
    // newrank: the rows hold across the clusters, which the older ranking
    // breaks for a card in a cluster and in another family's row. DejaVu
    // Sans has the dash and the cross (Debian: fonts-dejavu-core, which
    // fontconfig brings).
    out += "digraph Familie {\n"
           "    graph [charset=\"UTF-8\", newrank=true, rankdir=TB, nodesep=0.25, ranksep=0.5];\n"
           "    node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
           "    edge [arrowhead=none];\n";
    CardTexts texts;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        appendPerson(out, cards[i], static_cast<int>(i), texts);
    }
    const Families families = familiesOf(cards);
    std::vector<bool> clustered(cards.size(), false);
    for (std::size_t i = 0; i < families.list.size(); ++i) {
        appendFamily(out, cards, families.list[i], static_cast<int>(i), clustered);
    }
    out += "}\n";
    return out;
}

} // namespace converter
