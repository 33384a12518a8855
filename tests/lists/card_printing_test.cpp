/*
 * Prints the current card into a capture of the printer bytes and compares them with the expected
 * lines. printedAfter queues the answer before printCurrentCard asks its question, then returns
 * what was captured. The tests cover which fields get a line, the order of the checks before
 * printing, and, through dispatchCommand, a failure that shows up only after the bytes were handed
 * over.
 */
#include "lists/card_printing.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/card_model_state.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/printer.h"
#include "shell/command_loop.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/graphics_services.h"

using shell::dispatchCommand;

namespace {

class CardPrintingTest : public ProgramTest {
  protected:
    static std::string printedAfter(std::uint8_t answer) {
        // Starts an empty capture, so that a second call in one test returns only its own bytes.
        machine::usePrinterCapture(true);
        headless::scriptKey(answer);
        lists::printCurrentCard();
        return machine::capturedPrinterBytes();
    }
};

// The left margin of every printed line that is not empty.
const std::string EIGHT = "        ";

TEST_F(CardPrintingTest, AShortCardPrintsItsIdAndNameAndTheEmptyLines) {
    cards::CardNode* meier = addCard("MEIER", "ANNA", "W");
    meier->card.id = 7;
    // Empty fields print neither line nor label, but the empty lines between the blocks stay: one
    // after the name, one after the dates, one after the address and two at the end make five.
    EXPECT_EQ(printedAfter('J'), "\r\n" + EIGHT + "PERSONEN IDNR 7\r\n" + EIGHT +
                                     "MEIER ANNA\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(CardPrintingTest, EveryFilledFieldGetsItsLineAndLabel) {
    cards::PersonCard& card = addCard("MEIER", "ANNA", "W")->card;
    card.salutation.set("FRAU");
    card.profession.set("LEHRERIN");
    card.birthName.set("SCHMIDT");
    card.bornOn.set("12.05.1960");
    card.bornIn.set("ULM");
    card.diedOn.set("01.02.2020");
    card.street.set("HAUPTSTR. 1");
    card.postcode.set("50667");
    card.town.set("K\x99LN");
    card.country.set("DEUTSCHLAND");
    card.phone.set("0221 1");
    card.fax.set("0221 2");
    card.remark.set("TANTE");
    // Filled in to show that it is not printed; the expected text has no "DR.".
    card.title.set("DR.");
    EXPECT_EQ(printedAfter('J'),
              "\r\n" + EIGHT + "PERSONEN IDNR 1\r\n" + EIGHT + "FRAU\r\n" + EIGHT +
                  "MEIER ANNA (LEHRERIN)\r\n\r\n" + EIGHT + "Geburtsname SCHMIDT\r\n" + EIGHT +
                  "Geboren     12.05.1960 in ULM\r\n" + EIGHT + "Gestorben   01.02.2020\r\n\r\n" +
                  EIGHT + "HAUPTSTR. 1\r\n" + EIGHT + "50667 K\x99LN\r\n" + EIGHT +
                  "DEUTSCHLAND\r\n" + EIGHT + "Telefon 0221 1\r\n" + EIGHT +
                  "Telefax 0221 2\r\n\r\n" + EIGHT + "TANTE\r\n\r\n\r\n")
        << "no title, sex or relations";
}

TEST_F(CardPrintingTest, ATownWithoutPostcodeKeepsTheBlankAndAPostcodeAloneIsLeftOut) {
    cards::PersonCard& card = addCard("MEIER", "ANNA", "W")->card;
    card.town.set("ULM");
    // Postcode, blank and town are joined even if the postcode is empty, so nine blanks stand
    // before ULM.
    EXPECT_NE(printedAfter('J').find("\r\n" + EIGHT + " ULM\r\n"), std::string::npos);
    card.town.set("");
    card.postcode.set("89073");
    // The town decides whether the line is printed at all; without it the postcode is dropped too.
    EXPECT_EQ(printedAfter('J').find("89073"), std::string::npos);
}

TEST_F(CardPrintingTest, TheQuestionComesBeforeThePrinterAndThePrinterBeforeTheCards) {
    addCard("MEIER", "ANNA", "W");
    EXPECT_EQ(printedAfter('N'), "") << "answered no";
    machine::usePrinterCapture(false);
    headless::scriptKey('J');
    // Called directly, because printedAfter would switch the capture on and make the printer ready
    // again.
    lists::printCurrentCard();
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: DRUCKER NICHT BEREIT"));
    // Card and printer are now both missing, and the message names the printer, so that check
    // comes first. Only with the capture back on does the missing card get reported.
    cards::clearCards(cards::cardModel.cardList);
    headless::scriptKey('J');
    lists::printCurrentCard();
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: DRUCKER NICHT BEREIT"))
        << "with no card and no printer";
    EXPECT_EQ(printedAfter('J'), "");
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: KEINE DATEN"));
}

// The print command fails after the card has been handed on: the program
// tells so when it next waits for a command, once. A failure found in the
// wait that brought a command is not lost but shown after it.
TEST_F(CardPrintingTest, AFailedPrintoutIsShownInTheStatusLineWhenTheProgramWaitsAgain) {
    addCard("MEIER", "ANNA", "W");
    // The second argument makes the printout fail although its bytes are captured, so the failure
    // can only be reported later.
    machine::usePrinterCapture(true, true);
    headless::scriptClickAtOnce(570, 290); // DRUCKER
    headless::scriptKey('J');
    dispatchCommand();
    EXPECT_NE(machine::capturedPrinterBytes().find("MEIER ANNA"), std::string::npos);
    headless::scriptExtendedKey(machine::SCAN_HOME); // ends the printout and is a command
    dispatchCommand();
    EXPECT_TRUE(screen_reading::statusShows("KARTE DRUCKEN")) << "not shown in the command's pass";
    // With no input left the wait ends in the exception, but only after the stored failure has
    // been shown.
    EXPECT_THROW(dispatchCommand(), headless::ScriptExhausted);
    EXPECT_TRUE(screen_reading::statusShows("FEHLER: DRUCKER NICHT BEREIT"));

    toolkit::setPixel(3, 470, 15); // only a redraw of the status line changes it
    // A pass without a command: the pointer moves a pixel where the question
    // left it, over no icon.
    headless::scriptMove(machine::mouseDriver().x + 1, machine::mouseDriver().y);
    EXPECT_THROW(dispatchCommand(), headless::ScriptExhausted);
    EXPECT_EQ(screen_reading::pixel(3, 470), 15) << "shown once";
}

} // namespace
