#include "cards/card_model_state.h"
#include "support/card_families.h"

namespace {

using CardListOperations = CardListTest;

TEST_F(CardListOperations, TheFirstCardIsFirstAndLastAndCopiedUnchanged) {
    PersonCard card;
    card.id = 1;
    card.fillRelations(1);
    card.name.set("HUBER");
    ASSERT_TRUE(appendCard(cardModel.cardList, card));
    ASSERT_NE(cardModel.cardList.first, nullptr);
    EXPECT_EQ(cardModel.cardList.first, cardModel.cardList.last);
    EXPECT_EQ(cardModel.cardList.count, 1);
    EXPECT_EQ(cardModel.cardList.current, nullptr) << "the caller makes it current";
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
    EXPECT_EQ(cardModel.cardList.first->previous, nullptr);
    EXPECT_EQ(cardModel.cardList.first->next, nullptr);
    EXPECT_EQ(cardToRecord(cardModel.cardList.first->card), cardToRecord(card));
}

TEST_F(CardListOperations, AppendedCardsKeepTheirOrderBothWays) {
    buildFamily("1, 2, 3");
    EXPECT_EQ(describeFamily(), "1, 2, 3");
    EXPECT_EQ(cardModel.cardList.last->card.id, 3);
    EXPECT_EQ(cardModel.cardList.last->previous->card.id, 2);
    EXPECT_EQ(cardModel.cardList.last->previous->previous, cardModel.cardList.first);
}

TEST_F(CardListOperations, FindCardGivesTheFirstMatchOrNone) {
    EXPECT_EQ(findCard(cardModel.cardList, 1), nullptr) << "empty list";
    buildFamily("1, 3, 3M, -4");
    EXPECT_EQ(findCard(cardModel.cardList, 3), cardModel.cardList.first->next)
        << "the first of two cards with id 3";
    EXPECT_EQ(findCard(cardModel.cardList, -4), cardModel.cardList.last);
    EXPECT_EQ(findCard(cardModel.cardList, 2), nullptr);
    EXPECT_EQ(findCard(cardModel.cardList, 0), nullptr);
}

TEST_F(CardListOperations, ClearCardsEmptiesAndMarksSaved) {
    buildFamily("1, 2");
    cardModel.cardList.cardsSaved = false;
    clearCards(cardModel.cardList);
    EXPECT_EQ(cardModel.cardList.first, nullptr);
    EXPECT_EQ(cardModel.cardList.last, nullptr);
    EXPECT_EQ(cardModel.cardList.current, nullptr);
    EXPECT_EQ(cardModel.cardList.count, 0);
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
}

TEST_F(CardListOperations, NineHundredCardsTakeOneMoreButNineHundredOneDoNot) {
    PersonCard card;
    for (int id = 1; id <= 900; ++id) {
        card.id = static_cast<std::int16_t>(id);
        appendCard(cardModel.cardList, card);
    }
    EXPECT_TRUE(canAddCard(cardModel.cardList));
    appendCard(cardModel.cardList, card);
    EXPECT_EQ(cardModel.cardList.count, 901);
    EXPECT_FALSE(canAddCard(cardModel.cardList));
}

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
        removeCardNode(cardModel.cardList, findCard(cardModel.cardList, c.removed));
        EXPECT_EQ(describeFamily(), c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cardModel.cardList.current, nullptr) << "the removed node was current";
        std::string backwards;
        for (const CardNode* node = cardModel.cardList.last; node != nullptr;
             node = node->previous) {
            backwards = std::to_string(node->card.id) + (backwards.empty() ? "" : ", ") + backwards;
        }
        EXPECT_EQ(backwards, c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cardModel.cardList.count, c.count) << c.family << " without " << c.removed;
    }
}

} // namespace
