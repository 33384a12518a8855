/*
 * Checks the DOS path rules through tables of cases: splitting a path into drive and names, the
 * characters a name may hold, wildcard matching, and the DOS form of host file names. In the table
 * tests each row is a small struct that one loop feeds to the function under test, naming the
 * row's input when it fails. Everything is called with plain strings and no fixture or drive
 * setting, so no test depends on another one having run.
 */
#include "machine/dos_path_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using machine::DosPath;
using machine::splitDosPath;

struct SplitCase {
    std::string path;
    std::string current;
    // 0 stands for no drive, when neither the path nor the current directory gives one. The names
    // are then expected to be empty too, as for "A" with no current directory.
    char drive = 0;
    std::vector<std::string> names;
    // Also true for a path whose last part is "." or "..", since that can only mean a directory:
    // "C:\\A\\." ends like "C:\\A\\".
    bool endsWithSeparator = false;
};

TEST(DosPathRules, SplitsPathsIntoDriveAndNames) {
    const std::vector<SplitCase> cases = {
        {"C:\\A\\B", "", 'C', {"A", "B"}, false},
        {"c:\\a\\..\\..\\b", "", 'C', {"b"}, false},
        {"C:\\..", "", 'C', {}, true},
        {"C:\\..\\..\\ETC\\PASSWD", "", 'C', {"ETC", "PASSWD"}, false},
        {"C:\\A\\", "", 'C', {"A"}, true},
        {"C:\\A\\.", "", 'C', {"A"}, true},
        {"C:/A/B", "", 'C', {"A", "B"}, false},
        {"C:\\A\\\\B", "", 'C', {"A", "B"}, false},
        {std::string("C:\\A\0B", 6), "", 'C', {"A"}, false},
        {"B.TXT", "C:\\X\\", 'C', {"X", "B.TXT"}, false},
        {"..\\..\\..\\Z", "C:\\X\\Y\\", 'C', {"Z"}, false},
        {"\\B", "C:\\X\\", 'C', {"B"}, false},
        {"C:B", "C:\\X\\", 'C', {"X", "B"}, false},
        {"D:B", "C:\\X\\", 'D', {"B"}, false},
        {"A", "", 0, {}, false},
    };
    for (const SplitCase& c : cases) {
        const DosPath path = splitDosPath(c.path, c.current);
        EXPECT_EQ(path.drive, c.drive) << c.path;
        EXPECT_EQ(path.names, c.names) << c.path;
        EXPECT_EQ(path.endsWithSeparator, c.endsWithSeparator) << c.path;
    }
}

struct NameCase {
    std::string name;
    bool entry = false;
    bool pattern = false;
};

TEST(DosPathRules, NamesWithCharactersDosNeverAllowsAreRefused) {
    using machine::DosNameUse;
    // Only the wildcards separate the two uses: "*.ADR" passes as a pattern but not as an entry. A
    // wildcard excuses nothing else, so "*+.ADR" fails both ways.
    const std::vector<NameCase> cases = {
        {"FAMILIE.ADR", true, true},
        {"\x8ERGER", true, true}, // A umlaut
        {"\xE1\xFE\x7F", true, true},
        {"A B", true, true},
        {"!#$%&'()-@^_`{}~", true, true},
        {"*.ADR", false, true},
        {"FAMILIE.AD?", false, true},
        {"Q:X", false, false},
        {"A:", false, false},
        {"A\"B", false, false},
        {"A+B", false, false},
        {"A,B", false, false},
        {"A/B", false, false},
        {"A;B", false, false},
        {"A<B", false, false},
        {"A=B", false, false},
        {"A>B", false, false},
        {"[A]", false, false},
        {"A\\B", false, false},
        {"A|B", false, false},
        {"*+.ADR", false, false},
        {std::string("A\0B", 3), false, false},
        {"A\x01", false, false},
        {"\x1F", false, false},
        {"TAB\tNAME", false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(machine::dosNameAllowed(c.name, DosNameUse::ENTRY), c.entry) << c.name;
        EXPECT_EQ(machine::dosNameAllowed(c.name, DosNameUse::PATTERN), c.pattern) << c.name;
    }
    // Tries each control code alone with the use that permits more. The string is built from a
    // count and a character so that code 0 gives a string of length one, not an empty one.
    for (int code = 0; code < 32; ++code) {
        EXPECT_FALSE(
            machine::dosNameAllowed(std::string(1, static_cast<char>(code)), DosNameUse::PATTERN))
            << code;
    }
}

struct RefusedCase {
    std::string path;
    std::string current;
    bool refused = false;
};

// A colon is the drive's only after a single letter at the start; the
// wildcards are left to the callers, who know whether the path is a pattern.
TEST(DosPathRules, SplitMarksPathsWithANameDosNeverAllows) {
    // Names are judged as they are read, not as they remain: in "C:\\A\\..\\B:C\\..\\X" the name
    // B:C is taken back by the next "..", yet the path stays refused. Text behind a NUL is not
    // judged, so the colon in the seven-byte row does no harm.
    const std::vector<RefusedCase> cases = {
        {"Q:X", "C:\\ADRESSEN\\", false},
        {"c:\\ADRESSEN\\FAMILIE", "", false},
        {"C:/A/B", "", false},
        {"C:\\A\\*.*", "", false},
        {"C:\\ADRESSEN\\Q:X", "", true},
        {"C:\\A:B\\", "", true},
        {"C:\\A\\..\\B:C\\..\\X", "", true},
        {":X", "C:\\", true},
        {"1:X", "C:\\", true},
        {"C::X", "", true},
        {"C:\\A+B", "", true},
        {"C:\\A\x01\\B", "", true},
        {std::string("C:\\A\0:B", 7), "", false},
        {"A=B", "", true}, // refused even without a drive
    };
    for (const RefusedCase& c : cases) {
        EXPECT_EQ(splitDosPath(c.path, c.current).refusedName, c.refused) << c.path;
    }
    EXPECT_EQ(splitDosPath("Q:X", "C:\\ADRESSEN\\").drive, 'Q');
}

struct MatchCase {
    std::string pattern;
    std::string name;
    bool matches = false;
};

TEST(DosPathRules, MatchesDosWildcardsApartFromCase) {
    // Name and extension are compared apart. "*" fails on "X.Y" because it leaves no room for an
    // extension, while "*.*" accepts README with an empty one. In "A?C" against "AC" the ? uses up
    // the C, so the pattern's own C finds nothing. A hex escape takes in every hex digit that
    // follows, so a new row with A to F right after one needs its literal split.
    const std::vector<MatchCase> cases = {
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"*.TXT", "hinweise.txt", true},
        {"*.TXT", "A.DOC", false},
        {"A?C", "abc", true},
        {"A?C", "AC", false},
        {"FOO.*", "FOO", true},
        {"FOO.*", "FOOBAR", false},
        {"*", "X.Y", false},
        {"*", "XY", true},
        {"A*B", "AXC", true}, // what follows * in its part counts for nothing
        {"A*B.ADR", "AXC.ADR", true},
        {"A*B.ADR", "AXC.DOC", false},
        {"FILE?.TXT", "FILE.TXT", true}, // ? also stands for the end of its part
        {"FILE?.TXT", "FILE12.TXT", false},
        {"*.AD?", "FAMILIE.AD", true},
        {"*.?", "FAMILIE", true},
        {"FAMILIE", "familie", true},
        {"FAMILIE", "FAMILIE2", false},
        {"\x84*", "\x8ERGER", true}, // a umlaut matches A umlaut
        {"\x94L", "\x99L", true},
        {"\x81", "\x9A", true},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(machine::dosNameMatches(c.pattern, c.name), c.matches)
            << c.pattern << " " << c.name;
    }
}

TEST(DosPathRules, HostNamesVisibleOnlyWhenCodePage437WritesThemAndDosAllowsThem) {
    // Two UTF-8 bytes become the single code 8E, and the lower-case letters stay as the host wrote
    // them.
    EXPECT_EQ(machine::dosNameOfHostName("\xC3\x84rger"), std::optional<std::string>("\x8Erger"));
    EXPECT_EQ(machine::dosNameOfHostName("Adressen"), std::optional<std::string>("Adressen"));
    EXPECT_EQ(machine::dosNameOfHostName("\xE6\x97\xA5"), std::nullopt); // a CJK character
    EXPECT_EQ(machine::dosNameOfHostName("a\\b"), std::nullopt);
    // Code page 437 can write the star, but a host file is an entry, not a pattern, so its name is
    // hidden.
    EXPECT_EQ(machine::dosNameOfHostName("a*b"), std::nullopt);
    EXPECT_EQ(machine::dosNameOfHostName("\xFF"), std::nullopt); // not UTF-8
    EXPECT_EQ(machine::dosNameOfHostName("Q:X"), std::nullopt);
    EXPECT_EQ(machine::dosNameOfHostName("c++"), std::nullopt);
    EXPECT_EQ(machine::dosNameOfHostName("\xE2\x98\xBA"), std::nullopt); // the glyph of code 1
    EXPECT_EQ(machine::dosNameOfHostName("mein ordner"), std::optional<std::string>("mein ordner"));
}

} // namespace
