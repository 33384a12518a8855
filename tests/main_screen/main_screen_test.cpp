/*
 * Checks the card form, position bar, icons and panels by reading pixels and text back from the
 * drawn screen. The plain TEST cases call positionPercent and formValue without a screen, while
 * the TEST_F cases draw with drawMainScreen or showCard and then query screen_reading. The card to
 * show comes from the global cards::cardModel, which the tests fill with addCard and in places
 * change by hand before drawing. Many expected places are fixed coordinates of the 640 by 480
 * screen, so moving a region means changing them here too.
 */
#include "main_screen/main_screen.h"

#include <gtest/gtest.h>

#include "cards/card_model_state.h"
#include "common/start_settings.h"
#include "machine/mouse_driver.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/drawing.h"
#include "toolkit/icons.h"

namespace {

class MainScreenTest : public ProgramTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because the icon file goes into driveDirectory. A failed
        // ASSERT_TRUE in SetUp keeps the test body from running, so no test draws without icons.
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
    }
    // The value box of a form row holds the text centred in colour 9.
    static bool valueShown(int row, std::string_view text) {
        const main_screen::FormField& field = main_screen::CARD_FORM[row];
        const int cx = field.valueBox.x1 + (field.valueBox.x2 - field.valueBox.x1) / 2;
        const int cy = field.valueBox.y1 + (field.valueBox.y2 - field.valueBox.y1) / 2;
        const int length = static_cast<int>(text.size());
        // Characters count as 8 pixels wide, so the text starts 4 pixels left of the centre for
        // each one. With the id box centred on x 215, "2" starts at 211 and "123" at 203.
        return screen_reading::textAt(cx - 4 * length, cy - 3, text, 9);
    }
};

TEST(PositionPercent, PlacesTheThumbByTheCardsId) {
    struct Case {
        int id;
        int count;
        int expected;
    };
    // The values follow (id - 1) * 100 / (count - 1) with the fraction dropped: card 3 of 4 gives
    // 200 / 3 = 66, card 2 of 901 gives 100 / 900 = 0. Counts of 1 and 0 leave no positive divisor
    // and give 100. Card 901 of 901 passes through 90000, which is too large for 16 bits.
    const Case cases[] = {{1, 1, 100}, {1, 0, 100}, {1, 2, 0},       {2, 2, 100},
                          {6, 11, 50}, {1, 11, 0},  {11, 11, 100},   {4, 4, 100},
                          {2, 4, 33},  {3, 4, 66},  {901, 901, 100}, {2, 901, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(main_screen::positionPercent(c.id, c.count), c.expected)
            << "card " << c.id << " of " << c.count;
    }
}

TEST(FormValue, ShowsEveryFieldInItsRow) {
    cards::PersonCard card;
    card.id = 42;
    card.salutation.set("HERR");
    card.firstName.set("HANS");
    card.name.set("MUSTER");
    card.sex.set("M");
    card.birthName.set("KLEIN");
    card.bornOn.set("01.02.1903");
    card.bornIn.set("ULM");
    card.diedOn.set("04.05.1986");
    card.diedIn.set("BONN");
    card.country.set("D");
    card.postcode.set("53111");
    card.town.set("BONN AM RHEIN");
    card.street.set("MARKT 1");
    card.phone.set("0228 1");
    card.fax.set("0228 2");
    card.profession.set("SCHMIED");
    card.title.set("DR.");
    card.remark.set("ALLES GUT");
    // The texts all differ, so two swapped rows would fail. The order is that of CARD_FORM, with
    // the id in row 4 between sex and birth name.
    const char* const expected[19] = {
        "HERR",   "HANS",       "MUSTER",  "M",   "42",       "KLEIN",         "01.02.1903",
        "ULM",    "04.05.1986", "BONN",    "D",   "53111",    "BONN AM RHEIN", "MARKT 1",
        "0228 1", "0228 2",     "SCHMIED", "DR.", "ALLES GUT"};
    for (int row = 0; row < 19; ++row) {
        EXPECT_EQ(main_screen::formValue(card, row), expected[row])
            << main_screen::CARD_FORM[row].label;
    }
}

TEST(FormValue, TheIdHasNoLeadingBlanksOrZerosAndAtMostFourCharacters) {
    // The last id fits into 16 bits but has five digits; the first four are kept, not the last
    // four.
    const std::pair<std::int16_t, const char*> cases[] = {
        {7, "7"}, {123, "123"}, {901, "901"}, {9999, "9999"}, {12345, "1234"}};
    for (const auto& [id, text] : cases) {
        cards::PersonCard card;
        card.id = id;
        EXPECT_EQ(main_screen::formValue(card, 4), text) << id;
    }
}

TEST_F(MainScreenTest, TheMainScreenHasItsRegionsAndColours) {
    main_screen::drawMainScreen();
    EXPECT_EQ(screen_reading::pixel(5, 25), 6) << "background";
    EXPECT_EQ(screen_reading::pixel(300, 455), 6) << "background above the status line";
    EXPECT_EQ(screen_reading::pixel(300, 10), 8) << "title bar";
    // findText hands back the place of the text through x and y; here it only matters that the
    // text lies somewhere in the given rectangle.
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen_reading::findText(0, 0, 639, 20, "R A D O Z I Z E", 0, x, y));
    EXPECT_TRUE(screen_reading::textAt(23, 7, "ROSWIK", 0));
    EXPECT_EQ(screen_reading::pixel(28, 1), 4) << "red band of the logo";
    EXPECT_EQ(screen_reading::pixel(47, 1), 2) << "green band";
    EXPECT_EQ(screen_reading::pixel(84, 1), 1) << "blue band";
    EXPECT_EQ(screen_reading::pixel(22, 100), 9) << "name panel";
    EXPECT_EQ(screen_reading::pixel(22, 200), 6) << "address panel";
    EXPECT_EQ(screen_reading::pixel(15, 200), 8) << "card area";
    EXPECT_EQ(screen_reading::pixel(552, 440), 8) << "icon bar";
    EXPECT_TRUE(screen_reading::textAt(567, 109, "VATER", 0));
    EXPECT_TRUE(screen_reading::findText(555, 185, 620, 200, "KIND", 0, x, y));
}

TEST_F(MainScreenTest, ThePositionBarThumbStartsAtTheTop) {
    main_screen::drawMainScreen();
    // B = 19, thumb top T = 49: its light top line is the row T + 2.
    EXPECT_TRUE(screen_reading::filledWith(511, 51, 539, 51, 7));
    EXPECT_EQ(screen_reading::pixel(511, 60), 0) << "dark left edge of the thumb";
}

TEST_F(MainScreenTest, IconsStandAtTheirPlaces) {
    main_screen::drawMainScreen();
    // The test icons are filled with colours 1, 2, ... in file order.
    struct Case {
        int x;
        int y;
        int colour;
    };
    // Colour 8 stands at two places, (555, 70) and (590, 415), so the same icon is expected in
    // both.
    const Case cases[] = {{555, 35, 5},   {590, 35, 6},   {555, 70, 8},  {590, 70, 9},
                          {555, 205, 10}, {590, 205, 11}, {590, 415, 8}, {555, 415, 7}};
    for (const Case& c : cases) {
        // The compared square of 30 by 30 pixels starts one pixel inside the icon's corner, so its
        // outermost line is not tested.
        EXPECT_TRUE(screen_reading::filledWith(c.x + 1, c.y + 1, c.x + 30, c.y + 30, c.colour))
            << "icon at " << c.x << ", " << c.y;
    }
}

TEST_F(MainScreenTest, LabelsAndEmptyValueBoxes) {
    main_screen::drawMainScreen();
    main_screen::drawFormLabels();
    main_screen::drawEmptyForm();
    for (const main_screen::FormField& field : main_screen::CARD_FORM) {
        int x = 0;
        int y = 0;
        EXPECT_TRUE(screen_reading::findText(field.labelBox.x1, field.labelBox.y1,
                                             field.labelBox.x2, field.labelBox.y2, field.label, 0,
                                             x, y))
            << field.label;
        // One pixel is left out on each side, so the edge of the box may have a colour of its own.
        EXPECT_TRUE(screen_reading::filledWith(field.valueBox.x1 + 1, field.valueBox.y1 + 1,
                                               field.valueBox.x2 - 1, field.valueBox.y2 - 1, 0))
            << field.label;
    }
}

TEST_F(MainScreenTest, ShowCardCentresTheValuesAndMovesTheThumb) {
    main_screen::drawMainScreen();
    addCard("MUSTER", "HANS");
    addCard("MUSTER", "ERNA", "W");
    // Making the second of two cards current puts the thumb at 100 percent, which the last check
    // of this test relies on.
    cards::cardModel.cardList.current = cards::cardModel.cardList.last;
    // 45 characters take 360 pixels, so centred on x 295 the text starts at 295 - 180 = 115, as
    // expected below.
    cards::cardModel.cardList.last->card.remark.set(std::string(45, 'X'));
    main_screen::showCard(true);
    EXPECT_TRUE(valueShown(2, "MUSTER"));
    EXPECT_TRUE(valueShown(1, "ERNA"));
    EXPECT_TRUE(valueShown(3, "W"));
    EXPECT_TRUE(screen_reading::textAt(211, 119, "2", 9)) << "the id centred in its box";
    EXPECT_TRUE(screen_reading::textAt(115, 294, std::string(45, 'X'), 9)) << "a full remark fits";
    EXPECT_FALSE(screen_reading::filledWith(511, 51, 539, 51, 7)) << "thumb left the top";
}

TEST_F(MainScreenTest, ShowCardDrawsAThreeDigitIdCentred) {
    addCard("MUSTER");
    // Only the stored id changes; the list still holds one card. Three digits shift the start of
    // the text 8 pixels left of where a single digit starts.
    cards::cardModel.cardList.current->card.id = 123;
    main_screen::showCard(false);
    EXPECT_TRUE(screen_reading::textAt(203, 119, "123", 9));
}

TEST_F(MainScreenTest, ShowCardHidesThePointerOnlyWhenAsked) {
    addCard("MUSTER");
    machine::mouseShowPointer();
    // The pointer's state is read after the call. Shown before a call with true, it must be
    // visible again; hidden before a call with false, it must stay hidden, so showCard may not
    // switch it on unasked.
    main_screen::showCard(true);
    EXPECT_TRUE(machine::mousePointerVisible());
    machine::mouseHidePointer();
    main_screen::showCard(false);
    EXPECT_FALSE(machine::mousePointerVisible());
}

TEST_F(MainScreenTest, ShowCardDwellsFifteenPauseUnits) {
    addCard("MUSTER");
    // A pause unit lasts delayFactor milliseconds of virtual time, so 15 units at factor 3 make
    // the 45 expected below.
    common::startSettings.delayFactor = 3;
    const long long before = headless::virtualMilliseconds();
    main_screen::showCard(true);
    // The setting is global, so it goes to 0 before the check and later drawing does not dwell.
    common::startSettings.delayFactor = 0;
    EXPECT_EQ(headless::virtualMilliseconds() - before, 45);
}

TEST_F(MainScreenTest, ShowCardWithoutACardDrawsNothing) {
    main_screen::showCard(true);
    // drawMainScreen was not called, so the whole screen must still have colour 0; a single drawn
    // pixel fails the test.
    EXPECT_TRUE(screen_reading::filledWith(0, 0, 639, 479, 0));
}

} // namespace
