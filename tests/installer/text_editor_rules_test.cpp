/*
 * Checks the rules of the one-line text editor without a screen. A table feeds keys one at a time
 * through applyTextEditorKey and compares the text and cursor column left after the last one. The
 * limit and the field kind are set before startTextEditor, which puts the cursor behind the start
 * text. A second test restarts one editor to show which state a new start resets. A third covers
 * textEditorAccepts, which judges a finished text apart from the keys that typed it.
 */
#include "installer/text_editor_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard_buffer.h"

using common::FieldType;
using common::Text;

namespace {

// A key as the editor gets it: a character, or 0 and a scan code.
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
};

constexpr Key HOME{0, machine::SCAN_HOME};
constexpr Key END{0, machine::SCAN_END};
constexpr Key LEFT{0, machine::SCAN_LEFT};
constexpr Key RIGHT{0, machine::SCAN_RIGHT};
constexpr Key INSERT{0, machine::SCAN_INSERT};
constexpr Key DELETE{0, machine::SCAN_DELETE};
constexpr Key UP{0, machine::SCAN_UP};
// Only the character is given from here on, so scanCode keeps its default 0; the keys above are
// the reverse, with character 0.
constexpr Key BACKSPACE{8};
constexpr Key CTRL_G{7};
constexpr Key CTRL_K{11};
constexpr Key CTRL_L{12};
constexpr Key CTRL_U{21};
constexpr Key ENTER{13};
constexpr Key ESCAPE{27};

Key typed(char c) {
    // The cast keeps bytes above 127, such as '\x81', as 129. Where char is signed, the braces
    // would not compile without it, because they forbid narrowing.
    return {static_cast<std::uint8_t>(c)};
}

struct Case {
    const char* what;
    Text start;
    int maxLength = 30;
    FieldType kind = FieldType::any;
    std::vector<Key> keys;
    // The expected text and the expected cursor column, counted from 0: behind the 12 characters
    // of "C:\\ADRESSEN\\" it is 12.
    Text text;
    int column = 0;
};

TEST(TextEditorRules, KeysEditTheWorkingText) {
    const Text target = "C:\\ADRESSEN\\";
    // Backspace always sends the cursor behind the text here: "ABCD" with two Lefts stands at
    // column 2, loses B and ends at 3, not 1. A full field drops a character even in overwrite
    // mode, where the length would not grow. In the digit field 'a' and '/' are refused, while
    // 0x81 passes and is stored as its capital 0x9A. Esc replaces the text by the mark but leaves
    // the column where typing had brought it.
    const std::vector<Case> cases = {
        {"starts behind the text", target, 30, FieldType::any, {}, target, 12},
        {"typing appends", target, 30, FieldType::any, {typed('x')}, target + "X", 13},
        {"Home then X overwrites the drive",
         target,
         30,
         FieldType::any,
         {HOME, typed('X')},
         "X:\\ADRESSEN\\",
         1},
        {"insert mode inserts",
         "AC",
         30,
         FieldType::any,
         {HOME, RIGHT, INSERT, typed('b')},
         "ABC",
         2},
        {"a full field drops characters behind the text",
         "ABCDE",
         5,
         FieldType::any,
         {typed('F')},
         "ABCDE",
         5},
        {"a full field drops characters in overwrite mode",
         "ABCDE",
         5,
         FieldType::any,
         {HOME, typed('F')},
         "ABCDE",
         0},
        {"a full field drops characters in insert mode",
         "ABCDE",
         5,
         FieldType::any,
         {HOME, INSERT, typed('F')},
         "ABCDE",
         0},
        {"Backspace at column 0 deletes nothing",
         "ABC",
         30,
         FieldType::any,
         {HOME, BACKSPACE},
         "ABC",
         3},
        {"Backspace deletes left of the cursor and goes behind the text",
         "ABCD",
         30,
         FieldType::any,
         {LEFT, LEFT, BACKSPACE},
         "ACD",
         3},
        {"Ctrl+K does nothing", "abc", 30, FieldType::any, {CTRL_K}, "abc", 3},
        {"Ctrl+U does nothing", "abc", 30, FieldType::any, {CTRL_U}, "abc", 3},
        {"Ctrl+G makes capitals", "ab\x81", 30, FieldType::any, {CTRL_G}, "AB\x9A", 3},
        {"Ctrl+L empties the field", "ABC", 30, FieldType::any, {CTRL_L}, "", 0},
        {"End goes behind the last character", "ABC", 30, FieldType::any, {HOME, END}, "ABC", 3},
        {"Left stops at 0, Right behind the text",
         "AB",
         30,
         FieldType::any,
         {HOME, LEFT, RIGHT, RIGHT, RIGHT},
         "AB",
         2},
        {"Del deletes under the cursor, not behind the text",
         "ABC",
         30,
         FieldType::any,
         {DELETE, HOME, DELETE},
         "BC",
         0},
        {"other keys do nothing", "AB", 30, FieldType::any, {UP, Key{9}, Key{0, 59}}, "AB", 2},
        {"digit fields refuse letters but take umlauts",
         "",
         30,
         FieldType::digits,
         {typed('1'), typed('a'), typed('\x81'), typed('/')},
         "1\x9A",
         2},
        {"Esc gives the cancel mark",
         "AB",
         30,
         FieldType::any,
         {typed('C'), ESCAPE},
         common::CANCEL_MARK,
         3},
    };
    for (const Case& test : cases) {
        // A new editor for each case keeps insert mode or an ended input from reaching the next
        // one.
        installer::TextEditor editor;
        editor.maxLength = test.maxLength;
        editor.kind = test.kind;
        installer::startTextEditor(editor, test.start);
        for (const Key& key : test.keys) {
            installer::applyTextEditorKey(editor, key.character, key.scanCode);
        }
        EXPECT_EQ(editor.text, test.text) << test.what;
        EXPECT_EQ(editor.column, test.column) << test.what;
    }
}

TEST(TextEditorRules, EnterAndEscEndTheInputAndInsertResetsAtEachStart) {
    installer::TextEditor editor;
    editor.maxLength = 10;
    installer::startTextEditor(editor, "A");
    installer::applyTextEditorKey(editor, INSERT.character, INSERT.scanCode);
    EXPECT_TRUE(editor.insert);
    installer::applyTextEditorKey(editor, ENTER.character, ENTER.scanCode);
    EXPECT_TRUE(editor.ended);
    // The same object is started again with its own text, so that insert and ended can only be
    // false because the start cleared them.
    installer::startTextEditor(editor, editor.text);
    EXPECT_FALSE(editor.insert);
    EXPECT_FALSE(editor.ended);
}

TEST(TextEditorRules, AcceptanceByKind) {
    struct Acceptance {
        FieldType kind;
        Text text;
        bool accepted;
    };
    // "12\x9A" is refused here although the key rules let the umlaut into a digit field, so the
    // final check is what catches it. Empty text passes even for kind 9, which refuses "A", and a
    // date field takes the cancel mark as well as empty text.
    const std::vector<Acceptance> cases = {
        {FieldType::digits, "123", true},
        {FieldType::digits, "12\x9A", false},
        {FieldType::decimal, "12.5", true},
        {FieldType::decimal, "1.2.3", false},
        {FieldType::mixed, "A1", true},
        {FieldType::mixed, "AB", false},
        {FieldType::noDigits, "AB", true},
        {FieldType::any, "C:\\X\\", true},
        {FieldType::date, "1.5.60", false},
        {FieldType::date, "", true},
        {FieldType::date, common::CANCEL_MARK, true},
        {static_cast<FieldType>(9), "A", false},
        {static_cast<FieldType>(9), "", true},
    };
    for (const Acceptance& test : cases) {
        EXPECT_EQ(installer::textEditorAccepts(test.kind, test.text), test.accepted)
            << static_cast<int>(test.kind) << " " << test.text;
    }
}

} // namespace
