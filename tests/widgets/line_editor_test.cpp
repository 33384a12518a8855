/*
 * Plays scripted keys into editLine and checks the text it returns, what it leaves on the screen
 * and which characters and texts each kind of field takes. Input passes two gates:
 * typedCharacterOf filters or converts a single key, and textAccepted judges the whole text on
 * Enter, with a refusal sending the user back to the starting text. editLine has no position
 * argument and draws at the pen, so the surface has to be open and the pen placed before the call.
 * A script that runs out while the editor waits raises ScriptExhausted, which some tests use to
 * look at the screen in the middle of editing.
 */
#include "widgets/line_editor.h"

#include <map>
#include <string>

#include "common/typed_characters.h"
#include "machine/keyboard_buffer.h"
#include "support/headless_fixture.h"
#include "support/screen_reading.h"
#include "toolkit/drawing.h"

using common::FieldType;
using common::typedCharacterOf;
using widgets::editLine;

namespace {

// The screen checks count from this corner. A character cell is 8 pixels wide, so column 2 begins
// at FIELD_X + 16, and the cursor line lies at FIELD_Y + 8, just below the glyph.
constexpr int FIELD_X = 100;
constexpr int FIELD_Y = 200;

// Scripts keys written as typed text with named keys in angle brackets,
// "abc<LEFT>x<ENTER>"; the text is UTF-8, one key per character.
void scriptKeys(std::string_view keys) {
    // These keys arrive as a character code, the ones in the second table as a scan code.
    // std::less<> lets both maps be searched with a string_view without building a string first.
    static const std::map<std::string, std::uint8_t, std::less<>> characterKeys = {
        {"ENTER", 13}, {"ESC", 27}, {"BS", 8},  {"^G", 7},
        {"^K", 11},    {"^U", 21},  {"^L", 12}, {"TAB", 9},
    };
    static const std::map<std::string, std::uint8_t, std::less<>> extendedKeys = {
        {"HOME", machine::SCAN_HOME},  {"END", machine::SCAN_END},
        {"LEFT", machine::SCAN_LEFT},  {"RIGHT", machine::SCAN_RIGHT},
        {"INS", machine::SCAN_INSERT}, {"DEL", machine::SCAN_DELETE},
        {"UP", machine::SCAN_UP},      {"DOWN", machine::SCAN_DOWN},
        {"F1", machine::SCAN_F1},      {"PGDN", machine::SCAN_PAGE_DOWN},
    };
    std::size_t position = 0;
    while (position < keys.size()) {
        const std::size_t open = keys.find('<', position);
        // If no bracket follows, open is npos and substr cuts the oversized length at the end of
        // the text, so the rest is typed before the return below. An opening bracket begins a key
        // name, so it cannot be scripted as a character itself.
        headless::scriptText(keys.substr(position, open - position));
        if (open == std::string_view::npos) {
            return;
        }
        const std::size_t close = keys.find('>', open);
        const std::string_view name = keys.substr(open + 1, close - open - 1);
        if (const auto key = characterKeys.find(name); key != characterKeys.end()) {
            headless::scriptKey(key->second);
        } else if (const auto scan = extendedKeys.find(name); scan != extendedKeys.end()) {
            headless::scriptExtendedKey(scan->second);
        } else {
            // A misspelt key name stops the test here, where skipping it would quietly change what
            // the case checks.
            throw std::invalid_argument("unknown key name " + std::string(name));
        }
        position = close + 1;
    }
}

class LineEditorTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Opening the surface and placing the pen are repeated by hand in tests that install a new
        // host, since this set-up runs once per test.
        toolkit::openGraphicsSurface();
        toolkit::movePen(FIELD_X, FIELD_Y);
    }

    // Runs the editor until the script has run out while it waits for a key.
    void editUntilScriptEnds(int maxLength, FieldType kind, std::string_view initial) {
        try {
            editLine(maxLength, kind, initial);
            // FAIL() returns from the function it stands in, which is why this helper has to
            // return void.
            FAIL() << "the editor returned";
        } catch (const headless::ScriptExhausted& exhausted) {
            // The wait site shows that the keys ran out in the editor's own wait and not in some
            // other one, so the screen is that of an unfinished edit.
            EXPECT_EQ(exhausted.waitSite, "editLine");
        }
    }
};

// One run of editLine from starting text to result. The keys are written in UTF-8, while the
// starting and expected texts hold one byte per character, so a typed \xC3\xA4 comes back as \x8E.
struct EditCase {
    std::string_view initial;
    FieldType kind;
    int maxLength;
    std::string_view keys;
    std::string_view expected;
};

// EditCase stores views that do not own their text. This string lives as long as the program, so
// the views of it in the table stay valid.
const std::string CANCEL = common::CANCEL_MARK;
// This kind tests the fallback: characters are typed as for FieldType::any, but the non-empty
// texts tried with it are refused on Enter, while an empty one is accepted.
constexpr auto OTHER_KIND = static_cast<FieldType>(9);

// Refusal is tested with Enter followed by Esc. A refused Enter keeps the editor running, so Esc
// ends it and CANCEL comes back. Had Enter been accepted, the text would be returned and Esc would
// be left in the script, and both checks in the loop would fail.
TEST_F(LineEditorTest, HandlesTheKeysAndReturnsTheText) {
    // Backspace in ABCDE at column 2 removes B, then the cursor jumps behind ACDE and x gives
    // ACDEX. At column 0 it deletes nothing but still jumps, so ABC becomes ABCX. End stops on the
    // last character, and Right can go one further, where a full field takes no more input. Typing
    // abcdefg into five cells leaves the cursor on the last cell, so f and then g replace E. In
    // 7Ü7 the refused text returns to 77 at column 0, and the insert flag that was kept turns 1
    // into 177.
    const EditCase cases[] = {
        // Typing: capitals, overwrite from column 0, insert after Ins.
        {"", FieldType::any, 10, "abc<ENTER>", "ABC"},
        {"HALLO", FieldType::any, 10, "x<ENTER>", "XALLO"},
        {"HALLO", FieldType::any, 10, "<INS>x<ENTER>", "XHALLO"},
        {"HALLO", FieldType::any, 10, "<INS><INS>x<ENTER>", "XALLO"},
        {"ABC", FieldType::any, 10, "<END><INS>x<ENTER>", "ABXC"},
        {"", FieldType::any, 10, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F<ENTER>", "\x8E\x99\x9A\xE1"},
        {"", FieldType::any, 10, "a/{}~b<ENTER>", "AB"},
        {"", FieldType::any, 10, "a<TAB><UP><DOWN><F1><PGDN>b<ENTER>", "AB"},
        {"", FieldType::any, 0, "abc<ENTER>", ""},
        // A full field: the last character is overwritten, never pushed out.
        {"", FieldType::any, 5, "abcde<ENTER>", "ABCDE"},
        {"", FieldType::any, 5, "abcdef<ENTER>", "ABCDF"},
        {"", FieldType::any, 5, "abcdefg<ENTER>", "ABCDG"},
        {"", FieldType::any, 5, "<INS>abcdef<ENTER>", "ABCDE"},
        {"ABCDE", FieldType::any, 5, "<INS>x<ENTER>", "ABCDE"},
        {"ABCDE", FieldType::any, 5, "<RIGHT>xy<ENTER>", "AXYDE"},
        {"ABCDE", FieldType::any, 5, "<END><RIGHT>x<ENTER>", "ABCDE"},
        {"ABCD", FieldType::any, 5, "<INS><HOME>xy<ENTER>", "XABCD"},
        // Backspace deletes left of the cursor, then the cursor goes to the end.
        {"ABCDE", FieldType::any, 10, "<RIGHT><RIGHT><BS>x<ENTER>", "ACDEX"},
        {"ABC", FieldType::any, 10, "<BS>x<ENTER>", "ABCX"},
        {"ABC", FieldType::any, 10, "<BS><BS>x<ENTER>", "ABX"},
        {"ABCDE", FieldType::any, 5, "<BS>x<ENTER>", "ABCDE"},
        // Cursor keys.
        {"ABC", FieldType::any, 10, "<END><HOME>x<ENTER>", "XBC"},
        {"ABC", FieldType::any, 10, "<END>x<ENTER>", "ABX"},
        {"", FieldType::any, 10, "<END>x<ENTER>", "X"},
        {"ABC", FieldType::any, 10, "<END><LEFT>x<ENTER>", "AXC"},
        {"ABC", FieldType::any, 10, "<LEFT>x<ENTER>", "XBC"},
        {"ABC", FieldType::any, 10, "<RIGHT>x<ENTER>", "AXC"},
        {"AB", FieldType::any, 10, "<RIGHT><RIGHT><RIGHT>x<ENTER>", "ABX"},
        {"ABC", FieldType::any, 10, "<DEL><ENTER>", "BC"},
        {"ABC", FieldType::any, 10, "<RIGHT><DEL><DEL><ENTER>", "A"},
        {"ABC", FieldType::any, 10, "<END><RIGHT><DEL><ENTER>", "ABC"},
        // Whole-text keys.
        {"abc", FieldType::any, 10, "<^G><ENTER>", "ABC"},
        {"\x81\x84\x94", FieldType::any, 10, "<^G><ENTER>", "\x9A\x8E\x99"},
        {"", FieldType::any, 10, "abc<^K><ENTER>", "abc"},
        {"", FieldType::any, 10, "abc<^K>d<ENTER>", "abcD"},
        {"ABC", FieldType::any, 10, "<^U><ENTER>", "CBA"},
        {"ABC", FieldType::any, 10, "<END><^L>x<ENTER>", "X"},
        {"ABC", FieldType::any, 10, "<^L><ENTER>", ""},
        // Esc cancels whatever was typed.
        {"ABC", FieldType::any, 10, "x<ESC>", CANCEL},
        {"", FieldType::date, 10, "<ESC>", CANCEL},
        // Kinds: what can be typed and what is accepted.
        {"", FieldType::digits, 5, "a1.b-2<ENTER>", "12"},
        {"", FieldType::digits, 5, "\xC3\xBC<ENTER><ESC>", CANCEL},
        {"", FieldType::decimal, 5, "1,.5a<ENTER>", "1.5"},
        {"", FieldType::decimal, 5, "1.2.3<ENTER><ESC>", CANCEL},
        {"", FieldType::noDigits, 5, "a1.b<ENTER>", "A.B"},
        {"", FieldType::noDigits, 1, "m<ENTER>", "M"},
        {"", FieldType::noDigits, 5, "<ENTER>", ""},
        {"", FieldType::mixed, 5, "a1<ENTER>", "A1"},
        {"", FieldType::mixed, 5, "ab<ENTER><ESC>", CANCEL},
        {"", FieldType::mixed, 5, "12<ENTER><ESC>", CANCEL},
        {"", FieldType::any, 5, "1 .a<ENTER>", "1 .A"},
        {"", OTHER_KIND, 5, "ab<ENTER><ESC>", CANCEL},
        {"", OTHER_KIND, 5, "ab<^L><ENTER>", ""},
        // A refused text starts again from the starting text at column 0,
        // the insert flag kept.
        {"77", FieldType::digits, 5, "<INS><END>\xC3\x9C<ENTER>1<ENTER>", "177"},
        {"12", FieldType::digits, 5, "<END><RIGHT>\xC3\x9C<ENTER>3<ENTER>", "32"},
        // Dates are normalised; an empty date is accepted.
        {"", FieldType::date, 10, "1.5.60<ENTER>", "01.05.1960"},
        {"", FieldType::date, 11, "12 mai 1960<ENTER>", "12.05.1960"},
        // A year of five digits makes a date longer than a field of ten,
        // which would keep it cut (01.05.1234): refused there.
        {"", FieldType::date, 10, "1.5.12345<ENTER><ESC>", CANCEL},
        {"", FieldType::date, 10, "12051960<ENTER><ESC>", CANCEL},
        {"", FieldType::date, 11, "1.5.12345<ENTER>", "01.05.12345"},
        {"", FieldType::date, 10, "<ENTER>", ""},
        {"1.1.60", FieldType::date, 10, "<^L>31.4.90<ENTER><ENTER>", "01.01.1960"},
        {"01.01.1960", FieldType::date, 10, "<^L><ENTER>", ""},
    };
    for (const EditCase& c : cases) {
        // A new host per case drops keys that an earlier case may have left unread, and the
        // surface and the pen have to be set up again after it.
        headless::installHeadless();
        toolkit::openGraphicsSurface();
        toolkit::movePen(FIELD_X, FIELD_Y);
        scriptKeys(c.keys);
        try {
            const common::Text result = editLine(c.maxLength, c.kind, c.initial);
            EXPECT_EQ(result, c.expected)
                << "initial \"" << c.initial << "\", kind " << static_cast<int>(c.kind)
                << ", length " << c.maxLength << ", keys " << c.keys;
            // Leftover keys would mean that the editor returned earlier than the case intends,
            // even if the text happens to match.
            EXPECT_EQ(headless::scriptRemaining(), 0U) << "keys " << c.keys;
        } catch (const headless::ScriptExhausted&) {
            // Here the keys did not bring the editor to an end. ADD_FAILURE does not leave the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "still editing after the keys " << c.keys;
        }
    }
}

TEST_F(LineEditorTest, DiscardsKeysTypedBeforeItStartsAndIgnoresTheMouse) {
    // These two letters are handed over before editLine starts and must be thrown away. The
    // scripted a arrives while it is already waiting, and overwrites the O of OLD.
    machine::hostTextTyped("XY");
    headless::scriptClick(FIELD_X + 4, FIELD_Y + 4);
    scriptKeys("a<ENTER>");
    EXPECT_EQ(editLine(10, FieldType::any, "OLD"), "ALD");
}

TEST_F(LineEditorTest, LeavesTheFinalTextInTheClearedFieldAndRedrawsTheDatePanel) {
    // The patch of colour 5 reaches beyond the field on each side, so it shows both that the cells
    // were cleared and where the clearing stopped.
    toolkit::setFillColour(5);
    toolkit::fillRectangle(FIELD_X - 2, FIELD_Y - 2, FIELD_X + 90, FIELD_Y + 10);
    // Home puts the cursor under the first column before Enter, so its line has to be erased there
    // and not behind the text.
    scriptKeys("hallo<HOME><ENTER>");
    EXPECT_EQ(editLine(10, FieldType::any, ""), "HALLO");

    // Ten cells are compared, so the five behind HALLO have to be blank.
    EXPECT_TRUE(screen_reading::textAt(FIELD_X, FIELD_Y, "HALLO     ", 7));
    // The cleared area includes both its corners: ten cells give 80 pixels plus one, so FIELD_X +
    // 80 is cleared and FIELD_X + 81 still has colour 5.
    EXPECT_EQ(screen_reading::countColour(FIELD_X, FIELD_Y, FIELD_X + 80, FIELD_Y + 8, 5), 0);
    EXPECT_EQ(screen_reading::countColour(FIELD_X, FIELD_Y + 8, FIELD_X + 88, FIELD_Y + 8, 7), 0)
        << "the cursor is erased";
    EXPECT_EQ(screen_reading::pixel(FIELD_X + 81, FIELD_Y), 5)
        << "only the field's cells are cleared";
    // The panel is compared with a fixed day, so this relies on the headless clock not following
    // the real one.
    EXPECT_TRUE(screen_reading::textAt(505, 466, "DATUM 22.12.2026", 0));
    // The pen is back at the start of the field although text was drawn, so a caller can go on
    // from the same place.
    EXPECT_EQ(toolkit::penX(), FIELD_X);
    EXPECT_EQ(toolkit::penY(), FIELD_Y);
}

TEST_F(LineEditorTest, EscLeavesTheFieldBlank) {
    scriptKeys("hallo<ESC>");
    EXPECT_EQ(editLine(10, FieldType::any, "ALT"), common::CANCEL_MARK);
    // Neither the typed letters nor the starting text ALT may remain, and the field is black down
    // to the cursor line.
    EXPECT_TRUE(screen_reading::filledWith(FIELD_X, FIELD_Y, FIELD_X + 80, FIELD_Y + 8, 0));
    EXPECT_TRUE(screen_reading::textAt(505, 466, "DATUM 22.12.2026", 0));
}

TEST_F(LineEditorTest, ShowsTextCursorAndIndicatorWhileEditing) {
    scriptKeys("ab");
    editUntilScriptEnds(10, FieldType::any, "");

    EXPECT_TRUE(screen_reading::textAt(FIELD_X, FIELD_Y, "AB", 7));
    // Like the cleared cells, the cursor line includes both end points and is 9 pixels long.
    EXPECT_TRUE(screen_reading::filledWith(FIELD_X + 16, FIELD_Y + 8, FIELD_X + 24, FIELD_Y + 8, 7))
        << "the cursor stands under column 2";
    EXPECT_EQ(screen_reading::countColour(FIELD_X, FIELD_Y + 8, FIELD_X + 15, FIELD_Y + 8, 7), 0);
    // Two of ten characters are used, and the remaining 8 is set to the right in three places.
    EXPECT_TRUE(screen_reading::textAt(520, 466, "  8", 7)) << "remaining count";
    EXPECT_EQ(screen_reading::countColour(556, 463, 629, 476, 7), 0) << "overwrite shows no INSERT";
    // findText takes these two by reference for the place it finds. They are not read here, since
    // the text must not be found.
    int x = 0;
    int y = 0;
    EXPECT_FALSE(screen_reading::findText(500, 460, 639, 479, "DATUM", 0, x, y))
        << "the date panel is covered while editing";
}

TEST_F(LineEditorTest, ShowsInsertAtOnceAfterIns) {
    scriptKeys("<INS>");
    editUntilScriptEnds(12, FieldType::any, "ABC");
    // No key follows Ins, so the word has to appear before the editor waits again.
    EXPECT_TRUE(screen_reading::textAt(567, 466, "INSERT", 7));
    // Ins itself uses up no room: 12 less the three letters of ABC leaves 9.
    EXPECT_TRUE(screen_reading::textAt(520, 466, "  9", 7));
}

TEST_F(LineEditorTest, RefusedDateShowsTheStartingTextWithTheCursorOnColumnZero) {
    // April has 30 days, so the date is refused. The field then shows the starting text as it was
    // given, not normalised to 01.01.1960.
    scriptKeys("<^L>31.4.90<ENTER>");
    editUntilScriptEnds(10, FieldType::date, "1.1.60");
    EXPECT_TRUE(screen_reading::textAt(FIELD_X, FIELD_Y, "1.1.60    ", 7));
    EXPECT_TRUE(screen_reading::filledWith(FIELD_X, FIELD_Y + 8, FIELD_X + 8, FIELD_Y + 8, 7));
    // The cursor stood behind the typed date before Enter, so the rest of its row is checked for
    // an old line left there.
    EXPECT_EQ(screen_reading::countColour(FIELD_X + 9, FIELD_Y + 8, FIELD_X + 88, FIELD_Y + 8, 7),
              0);
}

TEST_F(LineEditorTest, ClearCellsFillsWithTheFillColourAndKeepsThePen) {
    toolkit::setFillColour(3);
    toolkit::movePen(40, 50);
    widgets::clearCells(4);
    EXPECT_TRUE(screen_reading::filledWith(40, 50, 72, 58, 3));
    // Four cells measure 4 * 8 + 1 = 33 by 9 pixels. The counted area is one pixel larger on each
    // side, so the same total also shows that nothing spilled over.
    EXPECT_EQ(screen_reading::countColour(39, 49, 73, 59, 3), 33 * 9);
    EXPECT_EQ(toolkit::penX(), 40);
    EXPECT_EQ(toolkit::penY(), 50);
}

// The character table: each row's codes for each kind of field.
struct CharacterRow {
    // The row holds for the codes from first to last, both included, and a single code has the
    // same value in both.
    int first;
    int last;
    int digits;  // result in FieldType::digits: -1 itself, -2 capital, 0 refused, else the code
    int decimal; // FieldType::decimal
    int noDigits;
    int others; // every other kind
};

// Turns a rule from the table into the expected code. With -2, code 98 (b) becomes 66 (B). A rule
// of 0 or above is the result itself, as for 129, which is expected to give 154 for each kind.
int expectedCharacter(int rule, int code) {
    if (rule == -1) {
        return code;
    }
    if (rule == -2) {
        return code - 'a' + 'A';
    }
    return rule;
}

TEST(PlacedCharacter, FollowsTheCharacterTable) {
    // Codes such as 154 and 225 pass even in number fields, so a digits field can hold a text that
    // is not a number. That is why the text is judged again on Enter, where textAccepted refuses
    // 12 followed by \x9A.
    const CharacterRow rows[] = {
        {0, 31, 0, 0, 0, 0},
        {'a', 'z', 0, 0, -2, -2},
        {32, 45, 0, 0, -1, -1},
        {'.', '.', 0, -1, -1, -1},
        {'/', '/', 0, 0, 0, 0},
        {'0', '9', -1, -1, 0, -1},
        {58, 96, 0, 0, -1, -1},
        {123, 127, 0, 0, 0, 0},
        {128, 128, 0, 0, 0, 0},
        {129, 129, 154, 154, 154, 154},
        {154, 154, 154, 154, 154, 154},
        {132, 132, 142, 142, 142, 142},
        {142, 142, 142, 142, 142, 142},
        {148, 148, 153, 153, 153, 153},
        {153, 153, 153, 153, 153, 153},
        {225, 225, 225, 225, 225, 225},
        {130, 131, 0, 0, 0, 0},
        {155, 224, 0, 0, 0, 0},
        {226, 255, 0, 0, 0, 0},
    };
    // These kinds share the last column of the table, as they differ in the judgement of the whole
    // text and not in what can be typed.
    const FieldType otherKinds[] = {FieldType::mixed, FieldType::date, FieldType::any, OTHER_KIND};
    for (const CharacterRow& row : rows) {
        for (int code = row.first; code <= row.last; ++code) {
            // The code is passed as unsigned char because codes above 127 would turn negative
            // where char is signed.
            const auto typed = static_cast<unsigned char>(code);
            EXPECT_EQ(typedCharacterOf(FieldType::digits, typed),
                      expectedCharacter(row.digits, code))
                << "digits, code " << code;
            EXPECT_EQ(typedCharacterOf(FieldType::decimal, typed),
                      expectedCharacter(row.decimal, code))
                << "decimal, code " << code;
            EXPECT_EQ(typedCharacterOf(FieldType::noDigits, typed),
                      expectedCharacter(row.noDigits, code))
                << "no digits, code " << code;
            for (const FieldType kind : otherKinds) {
                EXPECT_EQ(typedCharacterOf(kind, typed), expectedCharacter(row.others, code))
                    << "kind " << static_cast<int>(kind) << ", code " << code;
            }
        }
    }
    EXPECT_EQ(typedCharacterOf(FieldType::any, 200), 0) << "the cancel mark cannot be typed";
}

struct AcceptCase {
    FieldType kind;
    std::string_view text;
    bool accepted;
};

TEST(TextAccepted, TestsTheClassOfTheKind) {
    // Mixed needs at least one letter and one digit, decimal takes a single point at most, and a
    // date has to exist in the calendar, which 31.4.90 does not. FieldType::any even takes \xFF, a
    // code that cannot be typed.
    const AcceptCase cases[] = {
        {FieldType::mixed, "A1", true},
        {FieldType::mixed, "AB", false},
        {FieldType::mixed, "12", false},
        {FieldType::noDigits, "AB", true},
        {FieldType::noDigits, "A1", false},
        {FieldType::digits, "12", true},
        {FieldType::digits, "1.2", false},
        {FieldType::digits, "12\x9A", false},
        {FieldType::decimal, "12", true},
        {FieldType::decimal, "1.2", true},
        {FieldType::decimal, "1.2.3", false},
        {FieldType::decimal, "A", false},
        {FieldType::date, "01.05.1960", true},
        {FieldType::date, "NO DATE", false},
        {FieldType::date, "31.4.90", false},
        {FieldType::any, "\xFF?", true},
        {OTHER_KIND, "A", false},
    };
    for (const AcceptCase& c : cases) {
        EXPECT_EQ(widgets::textAccepted(c.kind, c.text), c.accepted)
            << "kind " << static_cast<int>(c.kind) << ", text \"" << c.text << "\"";
    }
    for (const FieldType kind : {FieldType::mixed, FieldType::noDigits, FieldType::digits,
                                 FieldType::decimal, FieldType::date, FieldType::any, OTHER_KIND}) {
        // An empty text passes for each kind, so a field can be left blank with Enter.
        EXPECT_TRUE(widgets::textAccepted(kind, "")) << "kind " << static_cast<int>(kind);
        // The cancel mark passes too, even for number and date fields whose own rules it would not
        // meet.
        EXPECT_TRUE(widgets::textAccepted(kind, common::CANCEL_MARK))
            << "kind " << static_cast<int>(kind);
    }
}

} // namespace
