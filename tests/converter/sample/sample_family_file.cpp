// Writes an address file of families entered by the program's own rules, for
// the converter's command tests and its benchmark:
//   converter_sample_file OUT [FAMILIES [CARDS]]
// One family (the default) is six cards: a man with address, dates, profession,
// title and a remark full of signs, his wife with her birth name, their son and
// daughter, his father (dead), and a woman on her own with names in letters
// beyond ASCII. More families repeat it under numbered names; CARDS, where
// given, ends the file after that many cards, the last family cut short.
#include <climits>
#include <cstdio>
#include <string>

#include "cards/card_fields.h"
#include "cards/relation_links.h"
#include "machine/code_page_437.h"
#include "machine/drives.h"
#include "records/address_records.h"

using cards::RelationKind;

namespace {

// Field texts by position in CARD_FIELDS, given in UTF-8.
cards::PersonCard cardOf(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
    cards::PersonCard card;
    for (const auto& [field, text] : fields) {
        cards::CARD_FIELDS[field].store(card, machine::utf8ToCp437(text));
    }
    return card;
}

// The most cards to enter.
int cardLimit = INT_MAX;

void enter(cards::CardList& cards, const cards::PersonCard& card, RelationKind kind,
           cards::CardNode* relative) {
    if (cards.count >= cardLimit) {
        return;
    }
    if (!cards::storeNewCard(cards, card, kind, relative)) {
        std::fprintf(stderr, "out of memory\n");
        std::exit(1);
    }
}

void enterFamily(cards::CardList& cards, int number) {
    const std::string suffix = number == 0 ? "" : std::to_string(number);
    const std::string family = "MÜLLER" + suffix;
    enter(cards,
          cardOf({{0, "HERR"},
                  {1, "HANS"},
                  {2, family},
                  {3, "M"},
                  {5, "12.05.1960"},
                  {6, "BERLIN"},
                  {9, "DEUTSCHLAND"},
                  {10, "10115"},
                  {11, "BERLIN"},
                  {12, "LINDENSTRASSE 5"},
                  {13, "030 1234567"},
                  {14, "030 7654321"},
                  {15, "LEHRER"},
                  {16, "DR."},
                  {17, "KOMMA, SEMIKOLON; \\ UND \"ZITAT\""}}),
          RelationKind::none, nullptr);
    cards::CardNode* const hans = cards.last;
    enter(cards,
          cardOf({{0, "FRAU"},
                  {1, "ANNA"},
                  {2, family},
                  {3, "W"},
                  {4, "SCHMIDT"},
                  {5, "03.01.1962"},
                  {6, "KÖLN"}}),
          RelationKind::partner, hans);
    enter(cards, cardOf({{1, "PETER"}, {2, family}, {3, "M"}, {5, "29.02.1992"}}),
          RelationKind::child, hans);
    enter(cards, cardOf({{1, "LISA"}, {2, family}, {3, "W"}, {5, "31.12.1994"}}),
          RelationKind::child, hans);
    enter(cards,
          cardOf({{1, "KARL"},
                  {2, family},
                  {3, "M"},
                  {5, "01.05.1930"},
                  {6, "BRESLAU"},
                  {7, "17.06.1990"},
                  {8, "HAMBURG"}}),
          RelationKind::father, hans);
    enter(
        cards,
        cardOf(
            {{1, "ÖZLEM"}, {2, "ÇELIK" + suffix}, {3, "W"}, {11, "MÜNCHEN"}, {17, "ÄÖÜ ß é ½ ±"}}),
        RelationKind::none, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT [FAMILIES [CARDS]]\n", argv[0]);
        return 2;
    }
    const int families = argc > 2 ? std::stoi(argv[2]) : 1;
    cardLimit = argc > 3 ? std::stoi(argv[3]) : cardLimit;
    cards::CardList cards;
    for (int i = 0; i < families; ++i) {
        enterFamily(cards, families == 1 ? 0 : i + 1);
    }
    // The file's directory as a drive, so that the program's own writer saves it.
    const std::string path = argv[1];
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    machine::configureDrives("", "/");
    const std::string dosDirectory = machine::programDirectoryDosPath(directory);
    const std::string name = machine::utf8ToCp437(path.substr(slash + 1));
    const int error = records::writeAddressRecords(dosDirectory + name, cards);
    clearCards(cards);
    if (error != 0) {
        std::fprintf(stderr, "cannot write %s (DOS error %d)\n", argv[1], error);
        return 1;
    }
    return 0;
}
