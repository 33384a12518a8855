/*
 * Runs the field editor, the status row and the yes/no question on a headless text screen. Keys
 * are queued before each call, because the call itself reads them; when they run out, it throws
 * ScriptExhausted, which some tests use to stop in the middle of editing and look at the screen.
 * placeField has to come before editLineText, since the field starts at the current cursor
 * position in the current colours.
 */
#include "installer/text_line_editor.h"

#include <gtest/gtest.h>

#include "installer/screen_areas.h"
#include "installer_fixture.h"

using common::FieldType;
using installer::editLineText;

namespace {

using headless::scriptExtendedKey;
using headless::scriptKey;
using headless::scriptText;

class TextLineEditorTest : public InstallerTest {
  protected:
    // The target field of the installation: inner area cell (17,5), screen (30,12).
    static void placeField() {
        // The area comes first because goToText counts from its corner (14,8): 14 + 17 - 1 = 30
        // and 8 + 5 - 1 = 12. Background 4 and colour 3 give the attribute 0x43.
        installer::useTextArea(installer::INNER_AREA);
        machine::setTextBackground(4);
        machine::setTextColour(3);
        machine::goToText(17, 5);
    }
};

TEST_F(TextLineEditorTest, ShowsTheCursorWhileEditingBehindTheText) {
    placeField();
    scriptText("x");
    EXPECT_THROW(editLineText(30, FieldType::any, "C:\\ADRESSEN\\"), headless::ScriptExhausted);
    // Twelve characters and the X fill columns 30 to 42, so the cursor stands on the blank cell
    // 43.
    EXPECT_EQ(screenText(12, 30, 43), "C:\\ADRESSEN\\X ");
    EXPECT_TRUE(machine::textConsole().cursorVisible);
    EXPECT_EQ(machine::textConsole().cursorColumn, 43);
    EXPECT_EQ(machine::textConsole().cursorRow, 12);
    EXPECT_EQ(attributeAt(30, 12), 0x43);
}

TEST_F(TextLineEditorTest, ARefusedTextStaysToBeCorrected) {
    placeField();
    // The umlaut gets past the key check of a digit field, so the first Enter is refused.
    // Backspace then removes it and the second Enter returns "12".
    scriptText("12\u00FC");
    scriptKey(13);
    scriptKey(8);
    scriptKey(13);
    EXPECT_EQ(editLineText(5, FieldType::digits, ""), "12");
    EXPECT_FALSE(machine::textConsole().cursorVisible);
    EXPECT_EQ(screenText(12, 30, 34), "12   ");
}

TEST_F(TextLineEditorTest, EscLeavesTheFieldAsItWas) {
    placeField();
    scriptText("AB");
    scriptKey(27);
    EXPECT_EQ(editLineText(30, FieldType::any, "C:\\"), common::CANCEL_MARK);
    // Only the result is the cancel mark; the cells still show the edited text, not the start
    // text.
    EXPECT_EQ(screenText(12, 30, 35), "C:\\AB ");
    EXPECT_FALSE(machine::textConsole().cursorVisible);
}

TEST_F(TextLineEditorTest, RemovedCharactersAreWipedAndCtrlLBlanksTheField) {
    placeField();
    scriptKey(8);
    EXPECT_THROW(editLineText(30, FieldType::any, "ABCD"), headless::ScriptExhausted);
    EXPECT_EQ(screenText(12, 30, 34), "ABC  ");
    // The exception left the first edit unfinished, so area, colours and cursor are set anew for
    // the second.
    placeField();
    scriptKey(12);
    EXPECT_THROW(editLineText(30, FieldType::any, "ABCD"), headless::ScriptExhausted);
    EXPECT_EQ(screenText(12, 30, 34), "     ");
    EXPECT_EQ(machine::textConsole().cursorColumn, 30);
}

TEST_F(TextLineEditorTest, StatusRowTakesItsColoursAndLeavesTheInnerAreaCurrent) {
    installer::showTextStatus("SCHREIBE SIPPKART.EXE ..");
    EXPECT_EQ(screenText(16, 16, 40), "SCHREIBE SIPPKART.EXE .. ");
    EXPECT_EQ(attributeAt(16, 16), 0x71);
    EXPECT_EQ(attributeAt(64, 16), 0x71);
    const machine::TextConsoleState& console = machine::textConsole();
    EXPECT_EQ(console.left, 14);
    EXPECT_EQ(console.top, 8);
    EXPECT_EQ(console.right, 66);
    EXPECT_EQ(console.bottom, 16);
    // The mask drops the top bit, which is the blink bit of a text attribute, so only the colours
    // are compared.
    EXPECT_EQ(console.attribute & 0x7F, 0x71);
    installer::showTextStatus("");
    // The row runs from column 16 to 64, which is 49 cells; an empty status blanks all of them.
    EXPECT_EQ(screenText(16, 16, 64), std::string(49, ' '));
}

TEST_F(TextLineEditorTest, QuestionIgnoresEveryKeyButJAndN) {
    struct Case {
        const char* typed; // ends with the answering letter
        bool answer;
    };
    for (const Case& test :
         {Case{"x\x1b\rJ", true}, Case{"aN", false}, Case{" j", true}, Case{"\x08n", false}}) {
        // An extended key comes before the typed ones, so each case also shows that a key without
        // a character is passed over.
        scriptExtendedKey(machine::SCAN_UP);
        for (const char* c = test.typed; *c != 0; ++c) {
            scriptKey(static_cast<std::uint8_t>(*c));
        }
        EXPECT_EQ(installer::askYesNoText("VERZEICHNIS NEU ANLEGEN"), test.answer) << test.typed;
        // Nothing left in the script shows that the refused keys were read and dropped, and that
        // the question ended at the letter and not before.
        EXPECT_EQ(headless::scriptRemaining(), 0u) << test.typed;
        EXPECT_EQ(screenText(16, 16, 64), std::string(49, ' ')) << test.typed;
        EXPECT_EQ(machine::textConsole().left, 14) << test.typed;
    }
}

TEST_F(TextLineEditorTest, QuestionBlinksItsAnswerHintWhileNoKeyComes) {
    headless::scriptWait(2000);
    scriptKey('J');
    const long long before = headless::virtualMilliseconds();
    EXPECT_TRUE(installer::askYesNoText("VERZEICHNIS NEU ANLEGEN"));
    // Noticed at the end of a blink period: at most 800 ms late.
    const long long waited = headless::virtualMilliseconds() - before;
    EXPECT_GE(waited, 2000);
    EXPECT_LE(waited, 2800);
    // The hint must be back in steady colours once answered: 0x74 has the blink bit clear.
    EXPECT_EQ(attributeAt(16, 16), 0x74);
}

} // namespace
