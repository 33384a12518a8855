#include <gtest/gtest.h>

#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "support/headless_fixture.h"

namespace {

class KeyboardBufferTest : public HeadlessTest {};

TEST_F(KeyboardBufferTest, HostTextBecomesCodePage437) {
    struct Case {
        const char* utf8;
        std::string expected;
    };
    // One character may take several UTF-8 bytes but yields one code at most: C3 A4 becomes 84.
    // Symbols whose glyph belongs to a control code are dropped, since that code would act as a
    // key.
    const Case cases[] = {
        {"a", "a"},
        {"\xC3\xA4", "\x84"},     // ä
        {"\xC3\xB6", "\x94"},     // ö
        {"\xC3\xBC", "\x81"},     // ü
        {"\xC3\x84", "\x8E"},     // Ä
        {"\xC3\x96", "\x99"},     // Ö
        {"\xC3\x9C", "\x9A"},     // Ü
        {"\xC3\x9F", "\xE1"},     // ß
        {"\xE2\x82\xAC", ""},     // € has no code: dropped whole
        {"x\xE2\x82\xACy", "xy"}, // never stored half
        {"\xF0\x9F\x98\x80", ""}, // emoji dropped
        {"\n", ""},               // a control character is no text
        {"\xE2\x99\xAA", ""},     // the note, glyph of 13, is no Enter
        {"\xE2\x97\x98", ""},     // the inverse bullet, glyph of 8, is no Backspace
        {"\xE2\x80\xA2", ""},     // the bullet, glyph of 7, is no Ctrl+G
        {"\xE2\x8C\x82", ""},     // the house, glyph of 127
        {"\xC2\xA0", "\xFF"},     // no-break space, the last code
    };
    for (const Case& c : cases) {
        // A fresh buffer for each row keeps leftovers of one from showing up in the next.
        machine::keyboard() = {};
        machine::hostTextTyped(c.utf8);
        std::string got;
        while (!machine::keyboard().waiting.empty()) {
            got += static_cast<char>(machine::readKey());
        }
        EXPECT_EQ(got, c.expected) << "typed " << c.utf8;
    }
}

TEST_F(KeyboardBufferTest, ExtendedKeyGivesZeroThenScanCode) {
    machine::hostExtendedKey(machine::SCAN_UP);
    machine::hostKeyStroke(13, 28);
    ASSERT_TRUE(machine::keyWaiting());
    // One extended key takes two reads, 0 and then the scan code. The ordinary key behind it gives
    // only its character, 13; its scan code 28 is not delivered.
    EXPECT_EQ(machine::readKey(), 0);
    EXPECT_TRUE(machine::keyWaiting()) << "the scan code is still to be read";
    EXPECT_EQ(machine::readKey(), machine::SCAN_UP);
    EXPECT_EQ(machine::readKey(), 13);
    EXPECT_TRUE(machine::keyboard().waiting.empty());
}

// Keys typed faster than they are read (a pasted text) are all read, in order:
// the buffer shows at most fifteen, the rest wait on the host's side until a
// read makes space. Only past that side's limit are keys dropped.
TEST_F(KeyboardBufferTest, KeysBeyondTheFifteenthWaitForRoom) {
    const std::string pasted = "C:\\.LOCAL\\SHARE\\SIPPKART\\ABCDE";
    machine::hostTextTyped(pasted);
    EXPECT_EQ(machine::keyboard().waiting.size(), 15u);
    std::string got;
    while (!machine::keyboard().waiting.empty()) {
        got += static_cast<char>(machine::readKey());
    }
    EXPECT_EQ(got, pasted);

    const int typed = machine::KEYBOARD_BUFFER_KEYS + machine::HOST_WAITING_KEYS + 5;
    for (int i = 0; i < typed; ++i) {
        machine::hostKeyStroke(static_cast<std::uint8_t>('A' + i % 26), 0);
    }
    int read = 0;
    while (!machine::keyboard().waiting.empty()) {
        EXPECT_EQ(machine::readKey(), 'A' + read % 26) << read;
        ++read;
    }
    EXPECT_EQ(read, machine::KEYBOARD_BUFFER_KEYS + machine::HOST_WAITING_KEYS);
}

// An extended key behind a full buffer still gives 0 and then its scan code.
TEST_F(KeyboardBufferTest, AnExtendedKeyWaitingForRoomKeepsItsScanCode) {
    for (int i = 0; i < machine::KEYBOARD_BUFFER_KEYS; ++i) {
        machine::hostKeyStroke('x', 0);
    }
    machine::hostExtendedKey(machine::SCAN_DOWN);
    for (int i = 0; i < machine::KEYBOARD_BUFFER_KEYS; ++i) {
        EXPECT_EQ(machine::readKey(), 'x');
    }
    EXPECT_EQ(machine::readKey(), 0);
    EXPECT_EQ(machine::readKey(), machine::SCAN_DOWN);
}

TEST_F(KeyboardBufferTest, DiscardEmptiesTheBuffer) {
    machine::hostTextTyped("abc");
    machine::discardWaitingKeys();
    EXPECT_TRUE(machine::keyboard().waiting.empty());
    machine::hostTextTyped("a long text typed ahead of a question");
    machine::discardWaitingKeys();
    EXPECT_FALSE(machine::keyWaitingNow()) << "the keys behind the buffer are gone too";
}

TEST_F(KeyboardBufferTest, EachScriptedKeyIsDeliveredOnce) {
    headless::scriptText("q");
    headless::scriptKey(27, 1);
    EXPECT_EQ(machine::readKey(), 'q');
    EXPECT_EQ(machine::readKey(), 27);
    EXPECT_TRUE(machine::keyboard().waiting.empty());
    // Shows that the two reads used up the script, with nothing left over or delivered twice.
    EXPECT_EQ(headless::scriptRemaining(), 0u);
}

TEST_F(KeyboardBufferTest, WaitingAfterTheScriptEndsNamesTheWaitSite) {
    // Has to be set before the read, as the exception carries the site in force when the script
    // runs out.
    machine::setWaitSite("the test's prompt");
    try {
        machine::readKey();
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below sees only the script's end.
        FAIL() << "reading past the script must end the run";
    } catch (const headless::ScriptExhausted& exhausted) {
        EXPECT_EQ(exhausted.waitSite, "the test's prompt");
    }
}

} // namespace
