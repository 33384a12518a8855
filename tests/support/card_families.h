#pragma once
// Small families of cards written as text, for the relation tests.
//
// A family is a list of cards separated by commas; each card is its id, its
// sex (capital letters, may be left out) and its non-empty relation slots:
// p partner, s sibling, k child, f father, m mother, each followed by an id.
// "1M p2 k3, 2W p1 k3, 3M f1 m2" is a couple with one son. A slot left out
// holds the card's own id (empty).
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_list.h"
#include "cards/card_model_state.h"

// Empties the card list and appends the family's cards in the order written;
// the first card becomes current.
void buildFamily(std::string_view family);
// The card list written the same way: ids and sexes in list order, the
// non-empty slots in the order p s k f m.
std::string describeFamily();
// The family "1M p2 k3 f5, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2, 5M k1, 6W"
// with every field of the first card filled (code page 437 texts with the
// characters the exports escape), the others named MÜLLER, KIND n.
void buildFilledFamily();
// Makes the first card with the id current.
void makeCurrent(std::int16_t id);
// The ids of the nodes, comma separated ("2,3,1").
std::string idsOf(const std::vector<cards::CardNode*>& nodes);

// A test on an empty card list that empties the list again afterwards.
class CardListTest : public ::testing::Test {
  protected:
    void SetUp() override { cards::clearCards(cards::cardModel.cardList); }
    void TearDown() override { cards::clearCards(cards::cardModel.cardList); }
};
