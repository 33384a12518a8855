#include "support/card_families.h"

namespace {

using CardListOperations = CardListTest;

TEST_F(CardListOperations, TheFirstCardIsFirstAndLastAndCopiedUnchanged) {
    PersonCard card;
    card.id = 1;
    card.fillRelations(1);
    card.name.set("HUBER");
    ASSERT_TRUE(appendCard(cardList, card));
    ASSERT_NE(cardList.first, nullptr);
    EXPECT_EQ(cardList.first, cardList.last);
    EXPECT_EQ(cardList.count, 1);
    EXPECT_EQ(cardList.current, nullptr) << "the caller makes it current";
    EXPECT_TRUE(cardList.cardsSaved);
    EXPECT_EQ(cardList.first->previous, nullptr);
    EXPECT_EQ(cardList.first->next, nullptr);
    EXPECT_EQ(cardToRecord(cardList.first->card), cardToRecord(card));
}

TEST_F(CardListOperations, AppendedCardsKeepTheirOrderBothWays) {
    buildFamily("1, 2, 3");
    EXPECT_EQ(describeFamily(), "1, 2, 3");
    EXPECT_EQ(cardList.last->card.id, 3);
    EXPECT_EQ(cardList.last->previous->card.id, 2);
    EXPECT_EQ(cardList.last->previous->previous, cardList.first);
}

TEST_F(CardListOperations, FindCardGivesTheFirstMatchOrNone) {
    EXPECT_EQ(findCard(cardList, 1), nullptr) << "empty list";
    buildFamily("1, 3, 3M, -4");
    EXPECT_EQ(findCard(cardList, 3), cardList.first->next) << "the first of two cards with id 3";
    EXPECT_EQ(findCard(cardList, -4), cardList.last);
    EXPECT_EQ(findCard(cardList, 2), nullptr);
    EXPECT_EQ(findCard(cardList, 0), nullptr);
}

TEST_F(CardListOperations, ClearCardsEmptiesAndMarksSaved) {
    buildFamily("1, 2");
    cardList.cardsSaved = false;
    clearCards(cardList);
    EXPECT_EQ(cardList.first, nullptr);
    EXPECT_EQ(cardList.last, nullptr);
    EXPECT_EQ(cardList.current, nullptr);
    EXPECT_EQ(cardList.count, 0);
    EXPECT_TRUE(cardList.cardsSaved);
}

TEST_F(CardListOperations, NineHundredCardsTakeOneMoreButNineHundredOneDoNot) {
    PersonCard card;
    for (int id = 1; id <= 900; ++id) {
        card.id = static_cast<std::int16_t>(id);
        appendCard(cardList, card);
    }
    EXPECT_TRUE(canAddCard(cardList));
    appendCard(cardList, card);
    EXPECT_EQ(cardList.count, 901);
    EXPECT_FALSE(canAddCard(cardList));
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
        removeCardNode(cardList, findCard(cardList, c.removed));
        EXPECT_EQ(describeFamily(), c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cardList.current, nullptr) << "the removed node was current";
        std::string backwards;
        for (const CardNode* node = cardList.last; node != nullptr; node = node->previous) {
            backwards = std::to_string(node->card.id) + (backwards.empty() ? "" : ", ") + backwards;
        }
        EXPECT_EQ(backwards, c.left) << c.family << " without " << c.removed;
        EXPECT_EQ(cardList.count, c.count) << c.family << " without " << c.removed;
    }
}

} // namespace
