#include "cards/card_model_state.h"
#include "cards/relation_links.h"
#include "cards/sibling_ring.h"
#include "support/allocation_failures.h"
#include "support/card_families.h"

using cards::cardModel;
using cards::RelationKind;

namespace {

using RelationLinks = CardListTest;

const char* kindName(RelationKind kind) {
    static const char* const names[] = {"NONE", "PARTNER", "SIBLING", "CHILD", "FATHER", "MOTHER"};
    return names[static_cast<int>(kind)];
}

// A new card of the sex stored as the kind of relative of the current card.
struct LinkCase {
    const char* family;
    std::int16_t current;
    RelationKind kind;
    const char* newSex;
    const char* expected;
};

void checkLinks(const LinkCase& c) {
    buildFamily(c.family);
    if (cards::cardModel.cardList.count > 0) {
        makeCurrent(c.current);
    }
    cards::PersonCard card;
    card.sex.set(c.newSex);
    ASSERT_TRUE(
        storeNewCard(cards::cardModel.cardList, card, c.kind, cards::cardModel.cardList.current));
    EXPECT_EQ(describeFamily(), c.expected)
        << kindName(c.kind) << " " << c.newSex << " of " << c.current << " in " << c.family;
    EXPECT_EQ(cards::cardModel.cardList.current, cards::cardModel.cardList.last)
        << "the new card is current";
    EXPECT_FALSE(cards::cardModel.cardList.cardsSaved);
}

TEST_F(RelationLinks, IndependentCards) {
    const LinkCase cases[] = {
        {"", 0, RelationKind::none, "M", "1M"},
        {"", 0, RelationKind::father, "W", "1W"}, // no current card: nothing to link to
        {"1W p2, 2M p1", 1, RelationKind::none, "W", "1W p2, 2M p1, 3W"},
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, Partner) {
    const LinkCase cases[] = {
        {"1W", 1, RelationKind::partner, "M", "1W p2, 2M p1"},
        // A mother's new partner becomes father of every child of her ring.
        {"1W k2, 2M s3 m1, 3W s2 m1", 1, RelationKind::partner, "M",
         "1W p4 k2, 2M s3 f4 m1, 3W s2 f4 m1, 4M p1 k2"},
        {"1M k2, 2W f1", 1, RelationKind::partner, "W", "1M p3 k2, 2W f1 m3, 3W p1 k2"},
        // The child slot is taken over even when that child is not found.
        {"1M k7", 1, RelationKind::partner, "W", "1M p2 k7, 2W p1 k7"},
        // A ring from a file that loops past its start (2 3 4 3 ...) ends.
        {"1W k2, 2M s3 m1, 3M s4 m1, 4M s3 m1", 1, RelationKind::partner, "M",
         "1W p5 k2, 2M s3 f5 m1, 3M s4 f5 m1, 4M s3 f5 m1, 5M p1 k2"},
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, Sibling) {
    const LinkCase cases[] = {
        {"1M", 1, RelationKind::sibling, "W", "1M s2, 2W s1"},
        {"1M p2 k3, 2W p1 k3, 3M f1 m2", 3, RelationKind::sibling, "W",
         "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2"},
        // Directly after the current card in its ring.
        {"1M s2, 2W s3, 3M s1", 1, RelationKind::sibling, "W", "1M s4, 2W s3, 3M s1, 4W s2"},
        {"1M s2 m9, 2W s1 m9", 2, RelationKind::sibling, "M", "1M s2 m9, 2W s3 m9, 3M s1 m9"},
        // A sibling slot naming no card: the new card joins no ring.
        {"1M s9 f5, 2M, 3M, 4M, 5M k1", 1, RelationKind::sibling, "W",
         "1M s9 f5, 2M, 3M, 4M, 5M k1, 6W f5"},
        // A ring that does not close (1 2 3 2 ...).
        {"1M s2, 2M s3, 3M s2", 1, RelationKind::sibling, "M", "1M s4, 2M s3, 3M s2, 4M s2"},
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, Child) {
    const LinkCase cases[] = {
        {"1M", 1, RelationKind::child, "W", "1M k2, 2W f1"},
        {"1W", 1, RelationKind::child, "M", "1W k2, 2M m1"},
        {"1X", 1, RelationKind::child, "M", "1X k2, 2M m1"}, // any sex but M is a mother
        {"1M p2, 2W p1", 1, RelationKind::child, "W", "1M p2 k3, 2W p1 k3, 3W f1 m2"},
        {"1M p2, 2W p1", 2, RelationKind::child, "M", "1M p2 k3, 2W p1 k3, 3M f1 m2"},
        {"1M p9", 1, RelationKind::child, "W", "1M p9 k2, 2W f1"}, // partner not found
        // A further child joins the first child's ring directly after it and
        // takes its parents; the parents keep the first child.
        {"1M p2 k3, 2W p1 k3, 3M f1 m2", 1, RelationKind::child, "W",
         "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2"},
        {"1M k2, 2M s3 f1, 3W s2 f1", 1, RelationKind::child, "M",
         "1M k2, 2M s4 f1, 3W s2 f1, 4M s3 f1"},
        {"1M k9", 1, RelationKind::child, "W",
         "1M k9, 2W"}, // first child not found: nothing linked
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, Father) {
    const LinkCase cases[] = {
        {"1M", 1, RelationKind::father, "M", "1M f2, 2M k1"},
        {"1M s2, 2W s1", 2, RelationKind::father, "M", "1M s2 f3, 2W s1 f3, 3M k2"},
        // With the mother recorded: her partner and father of her ring, which
        // sets the current card's own father slot as well.
        {"1W k2, 2M s3 m1, 3W s2 m1", 2, RelationKind::father, "M",
         "1W p4 k2, 2M s3 f4 m1, 3W s2 f4 m1, 4M p1 k2"},
        {"1M m9", 1, RelationKind::father, "M", "1M m9, 2M"}, // mother not found: nothing linked
        // Rings that do not close.
        {"1M s2, 2M s3, 3M s2", 1, RelationKind::father, "M",
         "1M s2 f4, 2M s3 f4, 3M s2 f4, 4M k1"},
        {"1M s2, 2M s7", 1, RelationKind::father, "M", "1M s2 f3, 2M s7 f3, 3M k1"},
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, Mother) {
    const LinkCase cases[] = {
        {"1M", 1, RelationKind::mother, "W", "1M m2, 2W k1"},
        {"1M s2, 2W s1", 1, RelationKind::mother, "W", "1M s2 m3, 2W s1 m3, 3W k1"},
        {"1M k2, 2W s3 f1, 3M s2 f1", 3, RelationKind::mother, "W",
         "1M p4 k2, 2W s3 f1 m4, 3M s2 f1 m4, 4W p1 k2"},
        {"1M f9", 1, RelationKind::mother, "W", "1M f9, 2W"},
    };
    for (const LinkCase& c : cases) {
        checkLinks(c);
    }
}

TEST_F(RelationLinks, OnlyAPartnerFatherOrMotherCanBeTaken) {
    struct Case {
        const char* family;
        RelationKind kind;
        bool free;
    };
    const Case cases[] = {
        {"", RelationKind::partner, true},
        {"", RelationKind::father, true},
        {"1M p2, 2W p1", RelationKind::partner, false},
        {"1M p2, 2W p1", RelationKind::none, true},
        {"1M p2, 2W p1", RelationKind::father, true},
        {"1M s2 k3 f4 m5", RelationKind::sibling, true},
        {"1M s2 k3 f4 m5", RelationKind::child, true},
        {"1M s2 k3 f4 m5", RelationKind::father, false},
        {"1M s2 k3 f4 m5", RelationKind::mother, false},
        {"1M s2 k3 f4 m5", RelationKind::partner, true},
    };
    for (const Case& c : cases) {
        buildFamily(c.family);
        EXPECT_EQ(
            relationFree(cards::cardModel.cardList, cards::cardModel.cardList.current, c.kind),
            c.free)
            << kindName(c.kind) << " of " << c.family;
    }
}

TEST_F(RelationLinks, SiblingRingWalksEndOnEveryShapeOfRing) {
    struct Case {
        const char* family;
        std::int16_t start;
        const char* members;
    };
    const Case cases[] = {
        {"1", 1, "1"},
        {"1 s2, 2 s3, 3 s1", 2, "2,3,1"},
        {"1 s2, 2 s9", 1, "1,2"},                 // a member that is not found
        {"1 s2, 2 s3, 3 s2", 1, "1,2,3"},         // a loop that misses the start
        {"1 s2, 2 s2, 3", 1, "1,2"},              // a member without siblings
        {"1 s2, 2 s1, 1 s3, 3 s1", 3, "3,1,2,1"}, // duplicate ids: the first card counts
    };
    for (const Case& c : cases) {
        buildFamily(c.family);
        EXPECT_EQ(idsOf(cards::siblingRing(cards::cardModel.cardList,
                                           cards::findCard(cards::cardModel.cardList, c.start))),
                  c.members)
            << c.family;
    }
}

// A card that cannot be stored leaves its would-be relatives untouched, so
// that none of them points at an id that a later card takes.
TEST_F(RelationLinks, ACardThatCannotBeStoredLinksNothing) {
    buildFamily("1W k2, 2M s3 m1, 3W s2 m1");
    const std::string before = describeFamily();
    for (const RelationKind kind : {RelationKind::partner, RelationKind::sibling,
                                    RelationKind::child, RelationKind::father}) {
        makeCurrent(kind == RelationKind::sibling || kind == RelationKind::father ? 2 : 1);
        cards::PersonCard card;
        card.sex.set("M");
        failNothrowAllocation(1);
        EXPECT_FALSE(
            storeNewCard(cards::cardModel.cardList, card, kind, cards::cardModel.cardList.current))
            << kindName(kind);
        failNothrowAllocation(0);
        EXPECT_EQ(describeFamily(), before) << kindName(kind);
    }
}

} // namespace
