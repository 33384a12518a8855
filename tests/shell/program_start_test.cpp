/*
 * Takes the program from its command line through start-up and the command loop to its end, on a
 * headless machine with scripted input. Input is queued first; runUntilEnd then runs the program
 * and tells an exit code from a program still waiting for input. The fixtures build on one
 * another: ProgramStartTest serves the failures before the main screen, RunningProgramTest adds
 * the icon file that start-up needs, and QuitTest adds an address file from which the script makes
 * unsaved cards. Start settings, card model and quit flags are global, so tests set them
 * explicitly or put them back.
 */
#include "shell/program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cards/card_model_state.h"
#include "common/pause.h"
#include "common/start_settings.h"
#include "file_commands/save_and_load_commands.h"
#include "machine/host.h"
#include "machine/keyboard_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/text_console.h"
#include "machine/video_memory.h"
#include "records/address_records.h"
#include "shell/command_loop.h"
#include "support/file_size_limit.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "support/screen_reading.h"

using common::startSettings;

namespace {

TEST(DelayFactorOf, TakesADecimalDigitAndOtherwiseZero) {
    struct Case {
        const char* argument;
        int expected;
    };
    // The cases keep a bare pointer into this string, so it has to live as long as they do. Its
    // 300 digits are far beyond the range of an integer, and the answer is then 0.
    const std::string manyDigits(300, '7');
    // The results fit a number that is kept in one byte and then accepted from 0 to 9: 265 - 256 =
    // 9 and -247 + 256 = 9, while -1 becomes 255 and gives 0. A leading blank, a plus sign and $
    // for hexadecimal are taken; anything after the number, even a blank, makes it 0.
    const Case cases[] = {
        {"7", 7},
        {"0", 0},
        {"9", 9},
        {"10", 0},
        {"12", 0},
        {"x", 0},
        {"-1", 0},
        {"", 0},
        {"7abc", 0},
        {" 3", 3},
        {"+4", 4},
        {"$5", 5},
        {"265", 9},
        {"256", 0},
        {"-247", 9},
        {"3 ", 0},
        {"99999", 0},
        {nullptr, 0},
        {manyDigits.c_str(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::delayFactorOf(c.argument), c.expected)
            << "argument \"" << (c.argument == nullptr ? "(none)" : c.argument) << "\"";
    }
}

class ProgramStartTest : public ProgramTest {
  protected:
    void TearDown() override {
        // The factor is global; left at 9, it would slow the pauses of later tests on the virtual
        // clock.
        startSettings.delayFactor = 0;
        ProgramTest::TearDown();
    }
    // Runs the whole program after the command line; -1 when the script ran
    // out while the program waited.
    static int runUntilEnd() {
        // The program can end by returning or by throwing ProgramEnded from deeper down; both give
        // the exit code. Start-up failures also end with 0, so -1 cannot be mistaken for one of
        // the expected codes.
        try {
            return shell::runFromStartDirectory();
        } catch (const headless::ProgramEnded& ended) {
            return ended.exitCode;
        } catch (const headless::ScriptExhausted&) {
            return -1;
        }
    }
    static std::string firstLine() {
        const std::string lines = headless::keptTextScreenLines();
        return lines.substr(0, lines.find('\n'));
    }
};

TEST_F(ProgramStartTest, PauseSleepsTheDelayFactorTimesItsCount) {
    // Factor 0 makes a pause take no time at all; factor 9 stretches the count 15 to 135
    // milliseconds.
    for (const int factor : {0, 1, 9}) {
        startSettings.delayFactor = static_cast<std::uint8_t>(factor);
        const long long before = headless::virtualMilliseconds();
        common::pause(15);
        EXPECT_EQ(headless::virtualMilliseconds() - before, 15 * factor) << "factor " << factor;
    }
}

TEST_F(ProgramStartTest, EventsKeepFlowingWhilePausing) {
    startSettings.delayFactor = 2;
    // The pause lasts 10 * 2 = 20 milliseconds and the key comes after 10, in the middle of it. It
    // must be found in the keyboard buffer afterwards, neither lost nor left in the script.
    headless::scriptWait(10);
    headless::scriptKey('j');
    common::pause(10);
    EXPECT_EQ(machine::keyboard().waiting.size(), 1u);
}

TEST_F(ProgramStartTest, TheCommandLineGivesDirectoryAndDelayFactor) {
    char program[] = "SIPPKART.EXE";
    char digit[] = "7";
    char* argv[] = {program, digit, nullptr};
    shell::takeCommandLine(2, argv);
    EXPECT_EQ(startSettings.delayFactor, 7);
    ASSERT_FALSE(startSettings.startDirectory.empty());
    EXPECT_EQ(startSettings.startDirectory.back(), '\\');
    EXPECT_EQ(startSettings.startDirectory[1], ':');
    // The array still holds the 7, but the count 1 says that there is no argument. The count
    // decides, and the factor of the earlier call must not survive.
    shell::takeCommandLine(1, argv);
    EXPECT_EQ(startSettings.delayFactor, 0) << "no argument";
}

TEST_F(ProgramStartTest, StartUpFailuresEndWithTheirLineAndExitCode) {
    struct Case {
        const char* name;
        bool display;
        bool pointer;
        int iconFileChange; // -1000: no icon file
        const char* line;
    };
    // The order of the checks shows in the third case: with display, pointer and icon file all
    // lacking, the message is that of the machine check. The icon file has to have its exact size,
    // so one byte less or more counts as not found.
    const Case cases[] = {
        {"no display", false, true, 0, "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH.."},
        {"no pointer", true, false, 0, "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH.."},
        {"neither", false, false, -1000, "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH.."},
        {"no icon file", true, true, -1000, "FEHLER: ICONS NICHT GEFUNDEN.."},
        {"short icon file", true, true, -1, "FEHLER: ICONS NICHT GEFUNDEN.."},
        {"one byte too many", true, true, 1, "FEHLER: ICONS NICHT GEFUNDEN.."},
    };
    for (const Case& c : cases) {
        headless::installHeadless({c.display, c.pointer});
        // Removes the file of the case before, which would otherwise let "no icon file" find one.
        std::filesystem::remove(hostPath("SIPPKART.ICN"));
        if (c.iconFileChange != -1000) {
            writeIconFile(driveDirectory, c.iconFileChange);
        }
        // A failed start is told by its line on the text screen, not by the exit code, which is 0
        // here too.
        EXPECT_EQ(runUntilEnd(), 0) << c.name;
        EXPECT_TRUE(headless::textScreenKept()) << c.name;
        EXPECT_EQ(firstLine(), c.line) << c.name;
        EXPECT_FALSE(headless::graphicsOpen()) << c.name;
    }
}

TEST_F(ProgramStartTest, TheMachineCheckAndTheGraphicsFailureClearTheTextScreen) {
    struct Case {
        const char* name;
        bool display;
        bool graphicsOpens;
        const char* line;
    };
    const Case cases[] = {
        {"no display", false, true, "FEHLER: SORRY, MAUS UND VGA ERFORDERLICH.."},
        {"graphics mode refused", true, false, "FEHLER: GRAFIK KANN NICHT INITIALISIERT WERDEN.."},
    };
    for (const Case& c : cases) {
        headless::installHeadless({c.display, true});
        if (!c.graphicsOpens) {
            // The headless machine is kept as it is except for opening graphics, which now fails.
            // Display and pointer are still reported as present, so start-up gets as far as the
            // graphics mode.
            machine::Host host = machine::currentHost();
            host.openGraphics = [] { return false; };
            machine::installHost(host);
        }
        // The icon file has to be there, or the second case would end with the icon message before
        // graphics are tried.
        writeIconFile(driveDirectory);
        // Leaves a command line on row 5. If the screen were not cleared, the kept text would not
        // begin with the message.
        machine::goToText(1, 5);
        machine::writeConsoleText("C:\\>SIPPKART");
        machine::endTextLine();
        EXPECT_EQ(runUntilEnd(), 0) << c.name;
        // One character more than the message, to take in the line end and so rule out further
        // text behind it.
        EXPECT_EQ(headless::keptTextScreenLines().substr(0, std::string(c.line).size() + 1),
                  std::string(c.line) + "\n")
            << c.name;
        EXPECT_EQ(headless::keptTextScreenLines().find("SIPPKART"), std::string::npos)
            << c.name << ": the screen was cleared";
        EXPECT_FALSE(headless::graphicsOpen()) << c.name;
    }
}

TEST_F(ProgramStartTest, TheStartDirectoryIsTheProgramsDirectoryAsADosPath) {
    const std::string programDirectory = machine::programHostDirectory();
    ASSERT_FALSE(programDirectory.empty());
    const std::filesystem::path path(programDirectory);
    char program[] = "SIPPKART.EXE";
    char* argv[] = {program, nullptr};
    struct Case {
        std::string drives;
        std::string expected;
    };
    // A drive is given as letter=host directory. If the program's own directory is the drive, the
    // path is the root; if its parent is, the directory name follows the letter. The third case
    // finds it on D, because C leads elsewhere. When no drive contains it, the result is A:\.
    const Case cases[] = {
        {"C=" + programDirectory, "C:\\"},
        {"C=" + path.parent_path().string(), "C:\\" + path.filename().string() + "\\"},
        {"C=" + driveDirectory + ",D=" + path.parent_path().string(),
         "D:\\" + path.filename().string() + "\\"},
        {"C=" + driveDirectory, "A:\\"},
    };
    for (const Case& c : cases) {
        machine::configureDrives(c.drives, "");
        shell::takeCommandLine(1, argv);
        EXPECT_EQ(startSettings.startDirectory, c.expected) << c.drives;
    }
}

TEST_F(ProgramStartTest, AMissingIconFileLeavesTheTextScreenAsItWas) {
    headless::installHeadless();
    machine::writeConsoleText("C:\\>SIPPKART");
    machine::endTextLine();
    EXPECT_EQ(runUntilEnd(), 0);
    const std::string lines = headless::keptTextScreenLines();
    // Cuts the text at its second line end, which leaves the old command line and the message.
    // Unlike the failures above, this one is reported below what was on the screen.
    EXPECT_EQ(lines.substr(0, lines.find('\n', lines.find('\n') + 1)),
              "C:\\>SIPPKART\nFEHLER: ICONS NICHT GEFUNDEN..");
}

class RunningProgramTest : public ProgramStartTest {
  protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        // Start-up tests need a fresh machine with display and pointer and a complete icon file;
        // without these the program would end before its main screen.
        headless::installHeadless();
        writeIconFile(driveDirectory);
    }
};

TEST_F(RunningProgramTest, StartUpDrawsTheMainScreenAndWaitsForCommands) {
    EXPECT_EQ(runUntilEnd(), -1);
    // The exit value -1 tells that the program was waiting, and the wait site that it did so in
    // the command loop and not in a dialog.
    EXPECT_STREQ(machine::waitSite(), "readCommand");
    EXPECT_TRUE(headless::graphicsOpen());
    EXPECT_FALSE(machine::video().blanked);
    EXPECT_TRUE(machine::mousePointerVisible());
    EXPECT_EQ(screen_reading::pixel(5, 25), 6);
    EXPECT_EQ(screen_reading::pixel(22, 100), 9);
    EXPECT_TRUE(screen_reading::filledWith(511, 51, 539, 51, 7)) << "thumb at 0";
    EXPECT_TRUE(screen_reading::filledWith(101, 56, 239, 69, 0)) << "empty ANREDE value";
    EXPECT_TRUE(screen_reading::filledWith(100, 462, 400, 477, 8)) << "empty status line";
    int x = 0;
    int y = 0;
    EXPECT_TRUE(screen_reading::findText(500, 460, 639, 479, "DATUM 22.12.2026", 0, x, y));
    // VGA colour registers hold 0 to 63 for red, green and blue. These values are the program's
    // own; colours 6 and 9 return to the standard ones when it ends.
    const machine::ColourRegister expected[] = {
        {30, 30, 30}, {36, 36, 36}, {38, 38, 10}, {17, 17, 17}};
    const int colours[] = {6, 8, 9, 14};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(machine::shownColour(colours[i]), expected[i]) << "colour " << colours[i];
    }
    EXPECT_FALSE(shell::quitRequested);
    EXPECT_EQ(cards::cardModel.cardList.count, 0);
}

TEST_F(RunningProgramTest, StartUpEmptiesTheProgramState) {
    // Leaves the globals as a previous run might: a card, a file name and a quit request, which
    // start-up must clear before it enters the command loop.
    addCard("ALT");
    cards::cardModel.fileName = "ALT.ADR";
    shell::quitRequested = true;
    // Goes straight into the keyboard buffer, not through the script, as a key typed before the
    // program was ready.
    machine::hostKeyStroke('J', 0);
    EXPECT_EQ(runUntilEnd(), -1);
    EXPECT_EQ(cards::cardModel.cardList.count, 0);
    EXPECT_TRUE(cards::cardModel.cardList.cardsSaved);
    EXPECT_TRUE(cards::cardModel.fileName.empty());
    EXPECT_FALSE(shell::quitRequested);
    EXPECT_TRUE(machine::keyboard().waiting.empty()) << "typed-ahead keys are dropped";
}

TEST_F(RunningProgramTest, EndQuitsWithoutAQuestionWhenAllIsSaved) {
    // The click on END is the whole script. Had the program asked a question, it would have waited
    // for more input and the result would be -1 instead of 0.
    headless::scriptClick(600, 430);
    EXPECT_EQ(runUntilEnd(), 0);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_FALSE(headless::graphicsOpen());
    EXPECT_TRUE(headless::textScreenKept());
    EXPECT_NE(headless::keptTextScreenLines().find("R A D O Z I Z E   VER 1.30"),
              std::string::npos);
    EXPECT_EQ(machine::shownColour(6), (machine::ColourRegister{42, 21, 0})) << "palette back";
    EXPECT_EQ(machine::shownColour(9), (machine::ColourRegister{21, 21, 63}));
}

TEST_F(RunningProgramTest, ClosingTheWindowQuitsLikeEnd) {
    headless::scriptCloseWindow();
    EXPECT_EQ(runUntilEnd(), 0);
    EXPECT_TRUE(headless::textScreenKept());
    // Takes back the close request, so that it does not reach the next test.
    machine::setHostQuitRequested(false);
}

TEST_F(RunningProgramTest, UnsavedCardsAreOfferedForSavingAtTheEnd) {
    struct Case {
        const char* fileName;
        const char* prompt;
        int promptX;
    };
    // The prompt is the file name followed by " SPEICHERN", so without a name it starts with a
    // blank. It is centred at 320 with 8 pixels a character: 10 characters start at 320 - 40 =
    // 280, 21 characters at 320 - 84 = 236.
    const Case cases[] = {{"", " SPEICHERN", 280}, {"FAMILIE.ADR", "FAMILIE.ADR SPEICHERN", 236}};
    for (const Case& c : cases) {
        headless::installHeadless();
        // The test calls saveBeforeQuitting directly, without start-up, so it has to open the
        // graphics itself.
        toolkit::openGraphicsSurface();
        addCard("MUSTER");
        cards::cardModel.cardList.cardsSaved = false;
        cards::cardModel.fileName = c.fileName;
        // Nothing is scripted, so the question waits in vain and the exception leaves it on the
        // screen for the next check.
        EXPECT_THROW(shell::saveBeforeQuitting(), headless::ScriptExhausted) << c.prompt;
        EXPECT_TRUE(screen_reading::textAt(c.promptX, 214, c.prompt, 4)) << c.prompt;
        EXPECT_TRUE(headless::graphicsOpen()) << "asked before graphics end";
        cards::clearCards(cards::cardModel.cardList);
    }
}

TEST_F(RunningProgramTest, DecliningTheSaveQuestionEndsTheProgram) {
    headless::installHeadless();
    toolkit::openGraphicsSurface();
    addCard("MUSTER");
    cards::cardModel.cardList.cardsSaved = false;
    headless::scriptKey('n');
    // True means that the program may end. Closing the graphics and showing the exit screen is
    // left to endMainProgram, which has to come after the question.
    EXPECT_TRUE(shell::saveBeforeQuitting());
    shell::endMainProgram();
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_FALSE(headless::graphicsOpen());
    EXPECT_TRUE(headless::textScreenKept());
    EXPECT_EQ(machine::textConsole().cursorRow, 18);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(driveDirectory),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing saved beside the icon file";
}

// The way to unsaved cards from start-up: FAMILIE, three cards, is loaded and
// its first card deleted, so that two unsaved cards stay.
class QuitTest : public RunningProgramTest {
  protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        cards::CardList family;
        // The cards get the numbers 1 to 3, since the count grows by one with each appended card.
        for (const char* name : {"ERSTER", "ZWEITER", "DRITTER"}) {
            cards::PersonCard card;
            card.id = static_cast<std::int16_t>(family.count + 1);
            card.name.set(name);
            card.fillRelations(card.id);
            cards::appendCard(family, card);
        }
        ASSERT_EQ(records::writeAddressRecords("C:\\FAMILIE", family), 0);
        clearCards(family);
    }

    static void scriptUnsavedCards() {
        headless::scriptClick(570, 395); // LOAD
        // Typed in small letters, while the file is FAMILIE: the dialog has to find it all the
        // same.
        headless::scriptText("familie");
        headless::scriptKey(13);
        headless::scriptClick(600, 220); // KLO
        // Answers the question whether to delete the card, which leaves two of the three.
        headless::scriptKey('j');
    }

    // END, or closing the window, and yes to the save question.
    static void scriptQuitAndSave(bool byClosingTheWindow) {
        if (byClosingTheWindow) {
            headless::scriptCloseWindow();
        } else {
            headless::scriptClick(600, 430);
        }
        headless::scriptKey('j');
    }

    // In the SAVE dialog: the file field emptied with Ctrl+L, the name typed,
    // Enter to take it and Enter to save.
    static void scriptSaveAs(std::string_view name) {
        headless::scriptClick(300, 277);
        headless::scriptKey(12);
        headless::scriptText(name);
        headless::scriptKey(13);
        headless::scriptKey(13);
    }

    // Every entry of the drive with its size, to see that nothing was written.
    std::vector<std::string> driveListing() const {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(driveDirectory)) {
            entries.push_back(entry.path().filename().string() + " " +
                              (entry.is_regular_file() ? std::to_string(entry.file_size())
                                                       : std::string("directory")));
        }
        // A directory is read in no fixed order; without sorting, two equal listings could compare
        // unequal.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static bool cardNameShown(std::string_view name) {
        int x = 0;
        int y = 0;
        return screen_reading::findText(100, 95, 240, 110, name, 9, x, y);
    }
};

// A save at the end that does not save the cards does not end the program:
// its message stays, and the command loop goes on with the cards, where END
// asks again and N then ends without saving.
TEST_F(QuitTest, ASaveAtTheEndThatSavesNothingGoesBackToTheCards) {
    writeHostFile("ALT", "unchanged");
    std::filesystem::permissions(hostPath("ALT"), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
    std::filesystem::create_directory(hostPath("ORDNER"));
    struct Case {
        const char* what;
        const char* name;
        bool byClosingTheWindow;
        bool diskFull;
        const char* message;
    };
    const Case cases[] = {
        {"a directory of that name", "ordner", false, false, "FEHLER: ZUGRIFF VERWEIGERT"},
        {"a read-only file", "alt", false, false, "FEHLER: ZUGRIFF VERWEIGERT"},
        {"a full disk", "voll", false, true, "FEHLER: SCHREIBFEHLER"},
        {"an empty name", "", false, false, "FUNKTION SPEICHERN ABGEBROCHEN.."},
        {"a directory, the window closed", "ordner", true, false, "FEHLER: ZUGRIFF VERWEIGERT"},
        {"an empty name, the window closed", "", true, false, "FUNKTION SPEICHERN ABGEBROCHEN.."},
    };
    // Taken after the read-only file and the directory were made, so that they belong to the state
    // which has to stay.
    const std::vector<std::string> before = driveListing();
    for (const Case& c : cases) {
        // Made for the full disk case alone, and declared inside the loop so that it lasts for
        // both runs of its case and is gone before the next one.
        std::optional<FileSizeLimit> limit;
        if (c.diskFull) {
            limit.emplace(400); // two records do not fit
        }
        // A run stops where its script ends, so the state after the failed save and the second END
        // cannot be seen in one run. The same script is played twice: first up to the command
        // loop, then on to the end.
        for (const bool quitAgain : {false, true}) {
            const std::string what = std::string(c.what) + (quitAgain ? ", quit again" : "");
            startProgramOnDrive(driveDirectory);
            scriptUnsavedCards();
            scriptQuitAndSave(c.byClosingTheWindow);
            scriptSaveAs(c.name);
            if (!quitAgain) {
                EXPECT_EQ(runUntilEnd(), -1) << what << ": the program goes on";
                EXPECT_STREQ(machine::waitSite(), "readCommand") << what;
                // Both requests have to be withdrawn, the program's own and that of the window. If
                // one stayed set, the command loop would not go on waiting for commands.
                EXPECT_FALSE(shell::quitRequested) << what;
                EXPECT_FALSE(machine::hostQuitRequested()) << what;
                EXPECT_TRUE(headless::graphicsOpen()) << what;
                EXPECT_TRUE(screen_reading::statusShows(c.message)) << what;
                EXPECT_EQ(cards::cardModel.cardList.count, 2) << what;
                EXPECT_FALSE(cards::cardModel.cardList.cardsSaved) << what;
                ASSERT_NE(cards::cardModel.cardList.current, nullptr) << what;
                EXPECT_TRUE(cardNameShown(cards::cardModel.cardList.current->card.name.text()))
                    << what;
                int x = 0;
                int y = 0;
                // Searches the area of the question box for the red prompt; the box must have been
                // removed and the screen under it put back.
                EXPECT_FALSE(screen_reading::findText(170, 200, 470, 300, "SPEICHERN", 4, x, y))
                    << what << ": no question left on the screen";
            } else {
                if (c.byClosingTheWindow) {
                    headless::scriptCloseWindow();
                } else {
                    headless::scriptClick(600, 430);
                }
                // The cards are still unsaved, so the second END asks again. N uses up the last of
                // the script and ends the program with 0.
                headless::scriptKey('n');
                EXPECT_EQ(runUntilEnd(), 0) << what;
                EXPECT_EQ(headless::scriptRemaining(), 0u) << what;
                EXPECT_TRUE(headless::textScreenKept()) << what;
            }
            // Holds for the full disk too: a save that broke off may not leave a partial file
            // behind.
            EXPECT_EQ(driveListing(), before) << what << ": nothing written";
            machine::setHostQuitRequested(false);
        }
    }
}

// Esc in the SAVE dialog at the end still ends without saving, as declining
// does; a save that writes the cards ends the program.
TEST_F(QuitTest, EscapeOrASavedFileAtTheEndEndsTheProgram) {
    const std::vector<std::string> before = driveListing();
    startProgramOnDrive(driveDirectory);
    scriptUnsavedCards();
    scriptQuitAndSave(false);
    // Esc comes after the yes to the question and so closes the SAVE dialog, not the question.
    headless::scriptKey(27);
    EXPECT_EQ(runUntilEnd(), 0);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    EXPECT_EQ(driveListing(), before);

    startProgramOnDrive(driveDirectory);
    scriptUnsavedCards();
    scriptQuitAndSave(false);
    scriptSaveAs("neu");
    EXPECT_EQ(runUntilEnd(), 0);
    EXPECT_EQ(headless::scriptRemaining(), 0u);
    // The new file holds the two remaining cards. FAMILIE keeps its three records, since the save
    // went to another name and the deletion was made in memory.
    EXPECT_EQ(fileBytes("NEU").size(), 2u * cards::CARD_RECORD_SIZE);
    EXPECT_EQ(fileBytes("FAMILIE").size(), 3u * cards::CARD_RECORD_SIZE);
}

} // namespace
