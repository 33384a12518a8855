// The jump to a relative and the delete command, on the screen.
#include "card_commands/card_commands.h"
#include "cards/card_model_state.h"
#include "support/card_families.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/graphics_services.h"

using cards::cardModel;
using cards::RelationKind;

namespace {

// Must differ from 0, the colour expected in the emptied name box, or the mark could not be told
// from a redraw.
constexpr int MARK_COLOUR = 13;

// The tests tell whether the form was redrawn by painting over the name box first: if the mark is
// whole, nothing was drawn, and if the name can be read, the card was shown again.
class RelationCommands : public ProgramTest {
  protected:
    // The family with each card named N<id>.
    static void buildNamedFamily(std::string_view family) {
        buildFamily(family);
        for (cards::CardNode* node = cardModel.cardList.first; node != nullptr; node = node->next) {
            node->card.name.set("N" + std::to_string(node->card.id));
        }
    }

    // Paints the name's value box, so that a redraw shows.
    static void markNameBox() {
        // Stays one pixel inside the box from 100, 95 to 240, 110, so its border is not painted
        // over.
        toolkit::setFillColour(MARK_COLOUR);
        toolkit::fillRectangle(101, 96, 239, 109);
    }

    // Wants the whole area in the mark's colour, so even a partial redraw counts as one.
    static bool nameBoxMarked() {
        return screen_reading::filledWith(101, 96, 239, 109, MARK_COLOUR);
    }

    static bool nameBoxShows(std::string_view text) {
        int x = 0;
        int y = 0;
        return screen_reading::findText(100, 95, 240, 110, text, 9, x, y);
    }
};

// In the first case the jumps go from 1 to 2, 3, 1 and 2. In the second, 3 points back to 2, so
// card 1 is never reached again. In the third, 2 names the absent card 9 and stays current.
TEST_F(RelationCommands, RepeatedSiblingJumpsTravelAlongTheRing) {
    struct Case {
        const char* family;
        const char* visited;
    };
    const Case cases[] = {
        {"1M s2, 2W s3, 3M s1", "2,3,1,2"},
        {"1M s2, 2M s3, 3M s2", "2,3,2,3"}, // a ring that does not close
        {"1M s2, 2M s9", "2,2,2,2"},        // a member that is not found
    };
    for (const Case& c : cases) {
        buildNamedFamily(c.family);
        std::string visited;
        for (int jump = 0; jump < 4; ++jump) {
            // Wipes the name that the last jump drew; otherwise a jump that stays on the same card
            // would pass without drawing.
            markNameBox();
            card_commands::jumpToRelative(RelationKind::sibling);
            visited +=
                (visited.empty() ? "" : ",") + std::to_string(cardModel.cardList.current->card.id);
            EXPECT_TRUE(nameBoxShows("N" + std::to_string(cardModel.cardList.current->card.id)))
                << c.family << ": the current card is shown";
        }
        EXPECT_EQ(visited, c.visited) << c.family;
    }
}

// Cards 4, 5 and 6 have no links back, so the jump can only have used the slot of card 1.
TEST_F(RelationCommands, EachButtonLeadsToItsRelative) {
    buildNamedFamily("1M p2 s3 k4 f5 m6, 2W p1, 3W s1, 4M, 5M, 6W");
    const struct {
        RelationKind kind;
        std::int16_t relative;
    } cases[] = {{RelationKind::partner, 2},
                 {RelationKind::sibling, 3},
                 {RelationKind::child, 4},
                 {RelationKind::father, 5},
                 {RelationKind::mother, 6}};
    for (const auto& c : cases) {
        // Each jump moves the current card, so every case has to go back to card 1.
        makeCurrent(1);
        card_commands::jumpToRelative(c.kind);
        EXPECT_EQ(cardModel.cardList.current->card.id, c.relative) << static_cast<int>(c.kind);
    }
}

TEST_F(RelationCommands, AJumpWithAnEmptySlotOrASingleCardDrawsNothing) {
    buildNamedFamily("1M p2, 2W p1");
    markNameBox();
    card_commands::jumpToRelative(RelationKind::child);
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
    EXPECT_TRUE(nameBoxMarked());

    // The partner slot is filled here, but a list of one card ends the jump before anything is
    // drawn. With two cards, as in the next test, a missing relative does cause a redraw.
    buildNamedFamily("1M p5");
    markNameBox();
    card_commands::jumpToRelative(RelationKind::partner);
    EXPECT_TRUE(nameBoxMarked()) << "fewer than two cards";
}

TEST_F(RelationCommands, AJumpToAMissingCardRedrawsTheCurrentOne) {
    buildNamedFamily("1M p7, 2W");
    markNameBox();
    card_commands::jumpToRelative(RelationKind::partner);
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
    EXPECT_TRUE(nameBoxShows("N1"));
}

TEST_F(RelationCommands, DeletingAsksAndShowsTheFirstCard) {
    buildNamedFamily("1M p2, 2W p1, 3M");
    makeCurrent(3);
    headless::scriptText("n");
    card_commands::deleteCard();
    EXPECT_EQ(describeFamily(), "1M p2, 2W p1, 3M") << "answered no";
    EXPECT_TRUE(cardModel.cardList.cardsSaved);
    EXPECT_TRUE(nameBoxShows("N3")) << "the current card is shown again";

    makeCurrent(1);
    headless::scriptText("j");
    card_commands::deleteCard();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    // The cards behind the deleted one move up, 2 to 1 and 3 to 2, and the partner link to the
    // deleted card is gone.
    EXPECT_EQ(describeFamily(), "1W, 2M");
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
    EXPECT_FALSE(cardModel.cardList.cardsSaved);
    // The name was set before the deletion and keeps the old number, so N2 on the new card 1
    // proves which card moved up.
    EXPECT_TRUE(nameBoxShows("N2")) << "the former second card, now first, is shown";
}

TEST_F(RelationCommands, DeletingTheOnlyCardLeavesAnEmptyForm) {
    buildNamedFamily("1M");
    markNameBox();
    headless::scriptText("j");
    card_commands::deleteCard();
    EXPECT_EQ(cardModel.cardList.count, 0);
    EXPECT_EQ(cardModel.cardList.current, nullptr);
    // Colour 0 over the inside of the box shows that the mark was wiped and no name was written.
    EXPECT_TRUE(screen_reading::filledWith(102, 97, 238, 108, 0)) << "the empty name box";
}

TEST_F(RelationCommands, DeletingInAnEmptyListAsksNothing) {
    card_commands::deleteCard(); // the empty script would end the run on a question
    EXPECT_EQ(cardModel.cardList.count, 0);
}

} // namespace
