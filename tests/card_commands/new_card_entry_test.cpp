/*
 * Runs the entry of a new card from scripted keys and checks the resulting card, its family links
 * and the screen. Each test queues its keys first, as newCard takes them from the script while it
 * runs: one answer per field, then j or n to the final question. A script that is too short throws
 * ScriptExhausted, and scriptRemaining shows keys that were not used, so together they prove how
 * many questions were asked. The card list is shared global state, which describeFamily turns into
 * a short text for comparison.
 */
#include <string>
#include <vector>

#include "card_commands/card_commands.h"
#include "cards/card_model_state.h"
#include "support/card_families.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"

using cards::cardModel;
using cards::CardNode;
using cards::RelationKind;

namespace {

// The number of fields asked for when the sex is one of them: independent cards, siblings and
// children.
constexpr int FIELDS_WITH_SEX = 18;
// For a partner, father or mother the sex follows from the relation, so one question fewer is
// asked. A wrong count here would leave keys over or run the script dry.
constexpr int FIELDS_WITHOUT_SEX = 17;

// Gives failure messages a readable kind. The enum value is the index, so the names must keep the
// order of RelationKind.
const char* kindName(RelationKind kind) {
    static const char* const names[] = {"NONE", "PARTNER", "SIBLING", "CHILD", "FATHER", "MOTHER"};
    return names[static_cast<int>(kind)];
}

class NewCardEntry : public ProgramTest {
  protected:
    // Types the texts into the first fields, each ended with Enter, and
    // accepts the remaining ones of `fields` with Enter as they start.
    static void typeFields(const std::vector<std::string>& typed, int fields) {
        // With four texts and 18 fields this queues four texts and 18 Enters. With fewer fields
        // than texts the surplus texts are dropped, and 0 fields queue nothing, which the Escape
        // test relies on.
        for (int index = 0; index < fields; ++index) {
            if (index < static_cast<int>(typed.size())) {
                headless::scriptText(typed[static_cast<std::size_t>(index)]);
            }
            headless::scriptKey(13);
        }
    }

    // Whether the value box of the card form shows the text.
    static bool boxShows(int x1, int y1, int x2, int y2, std::string_view text) {
        // findText hands back the place it found through these; only its result matters here.
        int x = 0;
        int y = 0;
        return screen_reading::findText(x1, y1, x2, y2, text, 9, x, y);
    }

    // Takes the first name before the name, while addCard wants them the other way round.
    static CardNode* addPerson(std::string_view firstName, std::string_view name,
                               std::string_view sex) {
        return addCard(name, firstName, sex);
    }
};

// The answers are typed in small letters and stored in capitals, and the short date 1.5.60 is
// completed to 01.05.1960. The two empty answers are the date and place of death.
TEST_F(NewCardEntry, AnIndependentCardInAnEmptyListGetsIdOneAndBecomesCurrent) {
    typeFields({"herr", "hans", "huber", "m", "maier", "1.5.60", "bonn", "", "", "de", "53111",
                "bonn", "hauptstr. 1", "0228 1", "0228 2", "lehrer", "dr.", "notiz"},
               FIELDS_WITH_SEX);
    // Answers the question after the last field; j keeps the card and n drops it.
    headless::scriptText("j");
    card_commands::newCard(RelationKind::none);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    ASSERT_EQ(cardModel.cardList.count, 1);
    const cards::PersonCard& card = cardModel.cardList.first->card;
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
    EXPECT_FALSE(cardModel.cardList.cardsSaved);
    EXPECT_EQ(card.id, 1);
    EXPECT_EQ(card.salutation.text(), "HERR");
    EXPECT_EQ(card.firstName.text(), "HANS");
    EXPECT_EQ(card.name.text(), "HUBER");
    EXPECT_EQ(card.sex.text(), "M");
    EXPECT_EQ(card.birthName.text(), "MAIER");
    EXPECT_EQ(card.bornOn.text(), "01.05.1960");
    EXPECT_EQ(card.bornIn.text(), "BONN");
    EXPECT_EQ(card.diedOn.text(), "");
    EXPECT_EQ(card.country.text(), "DE");
    EXPECT_EQ(card.postcode.text(), "53111");
    EXPECT_EQ(card.street.text(), "HAUPTSTR. 1");
    EXPECT_EQ(card.fax.text(), "0228 2");
    EXPECT_EQ(card.profession.text(), "LEHRER");
    EXPECT_EQ(card.title.text(), "DR.");
    EXPECT_EQ(card.remark.text(), "NOTIZ");
    // The text gives the id and sex of each card, then its links: p partner, s sibling, k child, f
    // father, m mother. A bare 1M has no links.
    EXPECT_EQ(describeFamily(), "1M");
    EXPECT_TRUE(boxShows(100, 95, 240, 110, "HUBER")) << "the new card is shown";
}

// Whatever button was used, the first card is entered alone (its sex is asked).
TEST_F(NewCardEntry, TheFirstRelativeInAnEmptyListIsEnteredAlone) {
    for (const RelationKind kind :
         {RelationKind::partner, RelationKind::sibling, RelationKind::child, RelationKind::father,
          RelationKind::mother}) {
        typeFields({"", "", "huber", "w"}, FIELDS_WITH_SEX);
        // Answering no keeps the list empty, so the next kind meets the same starting state.
        headless::scriptText("n");
        card_commands::newCard(kind);
        EXPECT_EQ(headless::scriptRemaining(), 0u) << kindName(kind);
        EXPECT_TRUE(screen_reading::statusShows("BITTE NEUEN DATENSATZ EINGEBEN.."))
            << kindName(kind);
        EXPECT_EQ(cardModel.cardList.count, 0) << "answered no";
    }
    // Once more with yes: although father was asked for, the typed sex W is kept and no link is
    // made.
    typeFields({"", "", "huber", "w"}, FIELDS_WITH_SEX);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::father);
    EXPECT_EQ(describeFamily(), "1W");
}

TEST_F(NewCardEntry, TheStatusLineNamesTheRelative) {
    struct Case {
        RelationKind kind;
        const char* announcement;
        int fields;
    };
    const Case cases[] = {
        {RelationKind::none, "BITTE NEUEN DATENSATZ EINGEBEN..", FIELDS_WITH_SEX},
        {RelationKind::partner, "PARTNER VON HANS HUBER", FIELDS_WITHOUT_SEX},
        {RelationKind::sibling, "BRUDER/SCHWESTER VON HANS HUBER", FIELDS_WITH_SEX},
        {RelationKind::child, "KIND VON HANS HUBER", FIELDS_WITH_SEX},
        {RelationKind::father, "VATER VON HANS HUBER", FIELDS_WITHOUT_SEX},
        {RelationKind::mother, "MUTTER VON HANS HUBER", FIELDS_WITHOUT_SEX},
    };
    addPerson("HANS", "HUBER", "M");
    for (const Case& c : cases) {
        // The fourth answer lands in the sex field only where there is one. For partner, father
        // and mother it goes into the birth name, which does no harm as the card is dropped.
        typeFields({"", "", "huber", "m"}, c.fields);
        headless::scriptText("n");
        card_commands::newCard(c.kind);
        EXPECT_EQ(headless::scriptRemaining(), 0u) << kindName(c.kind);
        EXPECT_TRUE(screen_reading::statusShows(c.announcement)) << kindName(c.kind);
        // Every case ends with no, so card 1 stays the only card and the relative that the next
        // announcement names.
        EXPECT_EQ(describeFamily(), "1M") << "no card and no link after no";
        EXPECT_TRUE(cardModel.cardList.cardsSaved);
    }
}

// The new partner becomes M only when the current card is W; for M and also for the odd value X it
// becomes W.
TEST_F(NewCardEntry, APartnerGetsTheOtherSexWithoutBeingAsked) {
    struct Case {
        const char* sex;
        const char* expected;
    };
    const Case cases[] = {{"W", "1W p2, 2M p1"}, {"M", "1M p2, 2W p1"}, {"X", "1X p2, 2W p1"}};
    for (const Case& c : cases) {
        // Starts each case from an empty list, so that the ids in the expected texts begin at 1
        // again.
        clearCards(cardModel.cardList);
        addPerson("EVA", "HUBER", c.sex);
        typeFields({"", "", "huber"}, FIELDS_WITHOUT_SEX);
        headless::scriptText("j");
        card_commands::newCard(RelationKind::partner);
        EXPECT_EQ(headless::scriptRemaining(), 0u) << c.sex;
        EXPECT_EQ(describeFamily(), c.expected);
    }
}

TEST_F(NewCardEntry, FatherAndMotherAreSetWithoutAsking) {
    addPerson("EVA", "HUBER", "W");
    typeFields({"", "", "huber"}, FIELDS_WITHOUT_SEX);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::father);
    typeFields({"", "", "huber"}, FIELDS_WITHOUT_SEX);
    headless::scriptText("j");
    // The father became the current card when he was entered. Without going back to card 1 the
    // mother would be entered as his mother and not as Eva's.
    makeCurrent(1);
    card_commands::newCard(RelationKind::mother);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    // The mother, entered second, became the father's partner.
    EXPECT_EQ(describeFamily(), "1W f2 m3, 2M p3 k1, 3W p2 k1");
}

// The address fields start with the relative's values, and the Enters that typeFields sends for
// them accept those unchanged. Only the country starts empty.
TEST_F(NewCardEntry, ARelativeTakesTheAddressButNotTheCountry) {
    CardNode* const relative = addPerson("HANS", "HUBER", "M");
    relative->card.country.set("DE");
    relative->card.postcode.set("53111");
    relative->card.town.set("BONN");
    relative->card.street.set("AM HOF 2");
    relative->card.phone.set("0228 1");
    relative->card.fax.set("0228 2");
    typeFields({"", "", "huber", "w"}, FIELDS_WITH_SEX);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::child);
    const cards::PersonCard& child = cardModel.cardList.last->card;
    EXPECT_EQ(child.country.text(), "");
    EXPECT_EQ(child.postcode.text(), "53111");
    EXPECT_EQ(child.town.text(), "BONN");
    EXPECT_EQ(child.street.text(), "AM HOF 2");
    EXPECT_EQ(child.phone.text(), "0228 1");
    EXPECT_EQ(child.fax.text(), "0228 2");

    // The current card now has an address, yet a card without a relation must not take it over.
    typeFields({"", "", "maier", "w"}, FIELDS_WITH_SEX);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::none);
    EXPECT_EQ(cardModel.cardList.last->card.town.text(), "") << "an independent card starts empty";
}

// The child slot of card 1 already holds 3, so the parents keep k3. The new card 4 gets both
// parents, and 3 and 4 point to each other as siblings.
TEST_F(NewCardEntry, AFurtherChildJoinsTheFirstChildsRing) {
    buildFamily("1M p2 k3, 2W p1 k3, 3M f1 m2");
    for (CardNode* node = cardModel.cardList.first; node != nullptr; node = node->next) {
        node->card.name.set("HUBER");
    }
    typeFields({"", "", "huber", "w"}, FIELDS_WITH_SEX);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::child);
    EXPECT_EQ(describeFamily(), "1M p2 k3, 2W p1 k3, 3M s4 f1 m2, 4W s3 f1 m2");
    EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.last);
}

TEST_F(NewCardEntry, ASecondPartnerFatherOrMotherIsRefused) {
    // Card 1 has its partner, father and mother slots filled, so each of the three kinds meets an
    // existing relation.
    buildFamily("1M p2 f3 m4, 2W p1, 3M p4 k1, 4W p3 k1");
    for (CardNode* node = cardModel.cardList.first; node != nullptr; node = node->next) {
        node->card.name.set("HUBER");
    }
    for (const RelationKind kind :
         {RelationKind::partner, RelationKind::father, RelationKind::mother}) {
        card_commands::newCard(kind); // nothing is asked: the empty script would end the run
        EXPECT_TRUE(screen_reading::statusShows("FEHLER: RELATION SCHON VORHANDEN.."))
            << kindName(kind);
        EXPECT_EQ(cardModel.cardList.count, 4);
        EXPECT_EQ(cardModel.cardList.current, cardModel.cardList.first);
        EXPECT_TRUE(boxShows(100, 95, 240, 110, "HUBER")) << "the current card is shown again";
    }
}

// The refusal must come before the first field: the script is empty, and reading a key would
// throw.
TEST_F(NewCardEntry, AFullListTakesNoFurtherCard) {
    for (int id = 1; id <= cards::CARD_LIMIT; ++id) {
        addPerson("", "HUBER", "M");
    }
    card_commands::newCard(RelationKind::none);
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: NICHT GENUEGEND SPEICHER.."));
    EXPECT_EQ(cardModel.cardList.count, cards::CARD_LIMIT);
}

TEST_F(NewCardEntry, AnEmptyNameAndAWrongSexAreAskedAgain) {
    typeFields({"herr", "hans"}, 2);
    headless::scriptKey(13); // empty name
    // The name is accepted, but x is not a valid sex, so the sex is asked for again.
    typeFields({"huber", "x"}, 2);
    headless::scriptKey(13); // empty sex
    // Salutation, first name and name are done, which leaves 15 of the 18 fields, starting with
    // the sex.
    typeFields({"m"}, FIELDS_WITH_SEX - 3);
    headless::scriptText("j");
    card_commands::newCard(RelationKind::none);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    ASSERT_EQ(cardModel.cardList.count, 1);
    EXPECT_EQ(cardModel.cardList.first->card.name.text(), "HUBER");
    EXPECT_EQ(cardModel.cardList.first->card.sex.text(), "M");
}

// Each round completes cancelledField fields and presses Escape in the next one, so every field
// from the first to the last is cancelled once. No round adds a card, so each starts from the same
// list.
TEST_F(NewCardEntry, EscapeCancelsTheWholeEntry) {
    addPerson("HANS", "HUBER", "M");
    for (int cancelledField = 0; cancelledField < FIELDS_WITH_SEX; ++cancelledField) {
        typeFields({"herr", "hans", "maier", "w"}, cancelledField);
        headless::scriptKey(27);
        card_commands::newCard(RelationKind::sibling);
        EXPECT_EQ(headless::scriptRemaining(), 0u) << "field " << cancelledField;
        EXPECT_TRUE(screen_reading::statusShows("EINGABE ABGEBROCHEN.."))
            << "field " << cancelledField;
        EXPECT_EQ(describeFamily(), "1M") << "field " << cancelledField;
        EXPECT_TRUE(boxShows(100, 95, 240, 110, "HUBER")) << "the current card is redrawn";
    }
    // Escape must also work in a question that is repeated: the three Enters pass the salutation
    // and first name and are refused at the name.
    headless::scriptKey(13);
    headless::scriptKey(13);
    headless::scriptKey(13); // empty name, asked again
    headless::scriptKey(27);
    card_commands::newCard(RelationKind::sibling);
    EXPECT_TRUE(screen_reading::statusShows("EINGABE ABGEBROCHEN.."));
    EXPECT_EQ(cardModel.cardList.count, 1);
}

// Each field is typed at its value box's corner + (5, 5) with its own length.
TEST_F(NewCardEntry, EachFieldIsTypedInsideItsValueBox) {
    struct Place {
        int x;
        int y;
        int maxLength;
    };
    // The rows follow the order of entry, because the index is also the number of fields completed
    // before. Row 3, with length 1, is the sex.
    const Place places[FIELDS_WITH_SEX] = {
        {105, 60, 15},  {105, 80, 15},  {105, 100, 15}, {105, 120, 1},  {355, 55, 15},
        {395, 75, 10},  {315, 95, 20},  {395, 115, 10}, {315, 135, 20}, {105, 165, 15},
        {290, 165, 5},  {105, 185, 27}, {105, 205, 27}, {105, 225, 20}, {105, 245, 20},
        {105, 275, 20}, {355, 275, 15}, {105, 295, 45},
    };
    for (int field = 0; field < FIELDS_WITH_SEX; ++field) {
        const std::vector<std::string> answers = {"", "", "huber", "m"};
        // Only the name and the sex need an answer to get past them; the other earlier fields are
        // left with a bare Enter.
        for (int earlier = 0; earlier < field; ++earlier) {
            if (earlier < static_cast<int>(answers.size())) {
                headless::scriptText(answers[static_cast<std::size_t>(earlier)]);
            }
            headless::scriptKey(13);
        }
        const Place& place = places[field];
        // Only the postcode row has x 290, and it gets a digit where the others get a letter.
        const bool digits = place.x == 290;
        headless::scriptText(digits ? "1" : "w");
        // The script ends in the middle of the field, so the exception leaves the half-typed text
        // and the counter on the screen to be read. No card is stored, and the next round starts
        // with an empty list.
        EXPECT_THROW(card_commands::newCard(RelationKind::none), headless::ScriptExhausted)
            << "field " << field;
        EXPECT_TRUE(screen_reading::textAt(place.x, place.y, digits ? "1" : "W", 7))
            << "field " << field;
        // The counter shows the characters still free, right-aligned in three places: after one
        // character a field of 15 shows 14 behind one space, and the sex shows 0 behind two.
        const std::string remaining = std::to_string(place.maxLength - 1);
        EXPECT_TRUE(
            screen_reading::textAt(520, 466, std::string(3 - remaining.size(), ' ') + remaining, 7))
            << "field " << field;
    }
}

} // namespace
