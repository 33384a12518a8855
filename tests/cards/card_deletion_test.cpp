/*
 * Checks removeCard on small families written as text: buildFamily turns a string into the card
 * list, makeCurrent chooses the card, and describeFamily writes the list back for comparison. A
 * number with a letter is a card's id and sex; a letter with a number is a relation slot holding
 * another card's id, such as s for the next card in a ring of siblings. Removal has to repair
 * these slots, because ids above the deleted one move down by one.
 */
#include "cards/card_deletion.h"
#include "cards/card_model_state.h"
#include "support/card_families.h"

using cards::cardModel;
using cards::removeCard;

namespace {

using CardDeletion = CardListTest;

struct DeletionCase {
    const char* what;
    const char* family;
    std::int16_t deleted;
    const char* expected;
};

// Traced for three siblings without card 3: the ring 3 4 5 shrinks to 4 5, so card 5 now names 4.
// The parents' k3 moves to card 5, whose slot had named 3. Renumbering turns 4 and 5 into 3 and 4,
// hence k4, s4 and s3.
TEST_F(CardDeletion, RemovesTheCurrentCardAndRenumbersTheRest) {
    const DeletionCase cases[] = {
        {"2 of 3: slots on 3 now hold 2, slots on 2 are empty", "1M p2 k3, 2W p1 k3, 3M f1 m2", 2,
         "1M k2, 2M f1"},
        {"the first of two", "1M p2, 2W p1", 1, "1W"},
        {"the last of two", "1M p2, 2W p1", 2, "1M"},
        {"the only card", "1M", 1, ""},
        {"the parents' child of three siblings",
         "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4W s5 f1 m2, 5M s3 f1 m2", 3,
         "1M p2 k4, 2W p1 k4, 3W s4 f1 m2, 4M s3 f1 m2"},
        {"another of three siblings", "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4W s5 f1 m2, 5M s3 f1 m2",
         4, "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4M s3 f1 m2"},
        {"one of two siblings", "1M k2, 2W s3 f1, 3M s2 f1", 2, "1M k2, 2M f1"},
        {"a sibling whose parents are not found", "1M s2 f8, 2M s3 f8, 3M s1 f8", 1,
         "1M s2 f7, 2M s1 f7"},
        // Ids and slots from a file compare as unsigned numbers: negative
        // ones are above every positive id.
        {"a negative slot", "1M, 2M, 3M p-1", 2, "1M, 2M p-2"},
        {"a negative id", "1M, 2M, -5M s7", 2, "1M, -6M s6"},
        {"a negative deleted id", "1M s-1, -1M s1", -1, "1M"},
        // A ring that does not close (1 2 3 2 ...).
        {"the looping member of a broken ring", "1M s2, 2M s3, 3M s2", 2, "1M s2, 2M"},
        {"the start of a broken ring", "1M s2, 2M s3, 3M s2", 1, "1M s2, 2M s1"},
    };
    // As an unsigned 16-bit number -1 is 65535, which is above 2, so p-1 drops to p-2. In the
    // broken ring without card 1, the chain 2 3 2 does not lead back to 1, and the removal still
    // has to end.
    for (const DeletionCase& c : cases) {
        buildFamily(c.family);
        makeCurrent(c.deleted);
        const std::int16_t countBefore = cards::cardModel.cardList.count;
        removeCard(cards::cardModel.cardList, cards::cardModel.cardList.current);
        EXPECT_EQ(describeFamily(), c.expected) << c.what;
        EXPECT_EQ(cards::cardModel.cardList.count, countBefore - 1) << c.what;
        EXPECT_EQ(cards::cardModel.cardList.current, cards::cardModel.cardList.first) << c.what;
        EXPECT_FALSE(cards::cardModel.cardList.cardsSaved) << c.what;
    }
}

TEST_F(CardDeletion, TheLastCardLeavesAnEmptyList) {
    buildFamily("1W");
    removeCard(cards::cardModel.cardList, cards::cardModel.cardList.current);
    EXPECT_EQ(cards::cardModel.cardList.first, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.last, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.current, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.count, 0);
}

TEST_F(CardDeletion, TheSurvivorOfTwoIsFirstLastAndCurrent) {
    buildFamily("1M p2, 2W p1");
    removeCard(cards::cardModel.cardList, cards::cardModel.cardList.current);
    ASSERT_NE(cards::cardModel.cardList.first, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.first, cards::cardModel.cardList.last);
    EXPECT_EQ(cards::cardModel.cardList.current, cards::cardModel.cardList.first);
    EXPECT_EQ(cards::cardModel.cardList.first->previous, nullptr);
    EXPECT_EQ(cards::cardModel.cardList.first->next, nullptr);
}

// No family is built, so current is null; the saved mark must survive the call too.
TEST_F(CardDeletion, WithoutACurrentCardNothingHappens) {
    removeCard(cards::cardModel.cardList, cards::cardModel.cardList.current);
    EXPECT_EQ(cards::cardModel.cardList.count, 0);
    EXPECT_TRUE(cards::cardModel.cardList.cardsSaved);
}

} // namespace
