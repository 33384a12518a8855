/*
 * Checks the doubly linked card list below the level of families: appending, finding, clearing,
 * the size limit and unlinking a node. The list keeps first, last, current, count and cardsSaved,
 * and the tests verify these together, because an operation that changes the links must keep the
 * others in step. buildFamily and describeFamily convert between the list and a short text of ids.
 */
#include "cards/card_model_state.h"
#include "support/card_families.h"

using cards::cardModel;
using cards::findCard;

namespace {

using CardListOperations = CardListTest;

// Appending neither selects the new card nor marks the list unsaved; both are left to the caller.
// Comparing whole records shows that the relations and the name were copied as well as the id.
TEST_F(CardListOperations, TheFirstCardIsFirstAndLastAndCopiedUnchanged) {
    cards::PersonCard card;
    card.id = 1;
    card.fillRelations(1);
    card.name.set("HUBER");
    ASSERT_TRUE(appendCard(cards::cardModel.cardList, card));
    ASSERT_NE(cards::cardModel.cardList.first, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.first, cards::cardModel.cardList.last);
    EXPECT_EQ(cards::cardModel.cardList.count, 1);
    EXPECT_EQ(cards::cardModel.cardList.current, nullptr) << "the caller makes it current";
    EXPECT_TRUE(cards::cardModel.cardList.cardsSaved);
    EXPECT_EQ(cards::cardModel.cardList.first->previous, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.first->next, nullptr);
    EXPECT_EQ(cards::cardToRecord(cards::cardModel.cardList.first->card), cardToRecord(card));
}

TEST_F(CardListOperations, AppendedCardsKeepTheirOrderBothWays) {
    buildFamily("1, 2, 3");
    EXPECT_EQ(describeFamily(), "1, 2, 3");
    EXPECT_EQ(cards::cardModel.cardList.last->card.id, 3);
    EXPECT_EQ(cards::cardModel.cardList.last->previous->card.id, 2);
    EXPECT_EQ(cards::cardModel.cardList.last->previous->previous, cards::cardModel.cardList.first);
}

// In this list the second and third nodes share id 3, and the search stops at the second. Negative
// ids are matched like others, while 0 is not found because no card has it.
TEST_F(CardListOperations, FindCardGivesTheFirstMatchOrNone) {
    EXPECT_EQ(findCard(cards::cardModel.cardList, 1), nullptr) << "empty list";
    buildFamily("1, 3, 3M, -4");
    EXPECT_EQ(findCard(cards::cardModel.cardList, 3), cards::cardModel.cardList.first->next)
        << "the first of two cards with id 3";
    EXPECT_EQ(findCard(cards::cardModel.cardList, -4), cards::cardModel.cardList.last);
    EXPECT_EQ(findCard(cards::cardModel.cardList, 2), nullptr);
    EXPECT_EQ(findCard(cards::cardModel.cardList, 0), nullptr);
}

TEST_F(CardListOperations, ClearCardsEmptiesAndMarksSaved) {
    buildFamily("1, 2");
    // Set to false first, so that the true checked below must come from clearCards.
    cards::cardModel.cardList.cardsSaved = false;
    cards::clearCards(cards::cardModel.cardList);
    EXPECT_EQ(cards::cardModel.cardList.first, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.last, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.current, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.count, 0);
    EXPECT_TRUE(cards::cardModel.cardList.cardsSaved);
}

// canAddCard looks at the count before the addition: at 900 it still agrees, so a list can reach
// 901 cards and is full then.
TEST_F(CardListOperations, NineHundredCardsTakeOneMoreButNineHundredOneDoNot) {
    cards::PersonCard card;
    for (int id = 1; id <= 900; ++id) {
        card.id = static_cast<std::int16_t>(id);
        appendCard(cards::cardModel.cardList, card);
    }
    EXPECT_TRUE(cards::canAddCard(cards::cardModel.cardList));
    // The card still has id 900 from the loop, so this also appends a duplicate id; appendCard
    // takes it without complaint.
    appendCard(cards::cardModel.cardList, card);
    EXPECT_EQ(cards::cardModel.cardList.count, 901);
    EXPECT_FALSE(cards::canAddCard(cards::cardModel.cardList));
}

// Unlike removeCard, removeCardNode leaves the ids alone: 1, 2, 3 without 1 stays 2, 3 and is not
// renumbered to 1, 2.
TEST_F(CardListOperations, RemovingANodeRelinksItsNeighbours) {
    struct Case {
        const char* family;
        std::int16_t removed;
        const char* left;
        int count;
    };
    const Case cases[] = {
        {"1, 2, 3", 1, "2, 3", 2},
        {"1, 2, 3", 2, "1, 3", 2},
        {"1, 2, 3", 3, "1, 2", 2},
        {"1", 1, "", 0},
    };
    for (const Case& c : cases) {
        buildFamily(c.family);
        makeCurrent(c.removed);
        cards::removeCardNode(cards::cardModel.cardList,
                              findCard(cards::cardModel.cardList, c.removed));
        EXPECT_EQ(describeFamily(), c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cards::cardModel.cardList.current, nullptr) << "the removed node was current";
        std::string backwards;
        // describeFamily gives the list's order from the front, so the previous links are checked
        // by a separate walk from last. Each id is put in front of the text so far: 3 becomes 2,
        // 3, which can be compared with the same expected string.
        for (const cards::CardNode* node = cards::cardModel.cardList.last; node != nullptr;
             node = node->previous) {
            backwards = std::to_string(node->card.id) + (backwards.empty() ? "" : ", ") + backwards;
        }
        EXPECT_EQ(backwards, c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cards::cardModel.cardList.count, c.count) << c.family << " without " << c.removed;
    }
}

} // namespace
