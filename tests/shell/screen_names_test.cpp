// The names of the screens the main program waits on, as its report of being
// ready for input tells them to a test that drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cards/card_model_state.h"
#include "machine/keyboard_buffer.h"
#include "machine/ready_report.h"
#include "shell/command_loop.h"
#include "support/icon_file_writer.h"
#include "support/program_fixture.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"

namespace {

class ScreenNamesTest : public ProgramTest {
  protected:
    std::string reportPath;

    void SetUp() override {
        ProgramTest::SetUp();
        writeIconFile(driveDirectory);
        ASSERT_TRUE(toolkit::loadIcons("C:\\SIPPKART.ICN"));
        reportPath = hostPath("ready.txt");
    }
    void TearDown() override {
        machine::startReadyReport("");
        ProgramTest::TearDown();
    }

    std::vector<std::string> reportLines() const {
        // Opened anew at each call, so it shows what has been written up to then. A report that
        // does not exist gives an empty list.
        std::ifstream in(reportPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// The screen of the last report that counted n inputs ("ready FRAME INPUTS
// X,Y SCREEN"), or "(none)".
std::string screenAfter(const std::vector<std::string>& lines, int n) {
    std::string screen = "(none)";
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string word;
        long long frames = 0;
        int inputs = 0;
        std::string pointer;
        fields >> word >> frames >> inputs >> pointer;
        // The search goes on after a match, so a later report with the same count replaces an
        // earlier one: what counts is the screen on which the program came to rest.
        if (inputs == n) {
            // Skips the blank before the name and takes the rest of the line, so that a name of
            // several words stays whole.
            std::getline(fields >> std::ws, screen);
        }
    }
    return screen;
}

struct Step {
    int x; // a click there, or with x -1 the key Esc
    int y;
    const char* screen; // what is up once the program waits again
};

TEST_F(ScreenNamesTest, EachWindowNamesItsScreenWhileOpenAndGivesTheFormerBackOnClosing) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Esc in a window opened from the main screen leads back there. In the printout case the first
    // Esc closes just the question, so that step expects "list" instead.
    const Step escape{-1, 0, "main"};
    const Case cases[] = {
        {"SAVE", {{605, 395, "dialog"}, escape}},
        {"LOAD", {{570, 395, "dialog"}, escape}},
        {"SEARCH", {{605, 290, "dialog"}, escape}},
        {"INFO", {{570, 430, "dialog"}, escape}},
        {"FILTER", {{570, 360, "dialog"}, escape}},
        {"KLO", {{605, 220, "confirm"}, escape}},
        {"card printout", {{570, 290, "confirm"}, escape}},
        {"address list", {{605, 325, "list"}, escape}},
        {"telephone list", {{605, 255, "list"}, escape}},
        {"calendar", {{570, 325, "calendar"}, escape}},
        {"the list's printout asked in the list",
         {{605, 325, "list"}, {285, 410, "confirm"}, {-1, 0, "list"}, escape}},
        {"NEU: the card form on the main screen", {{570, 220, "main"}, escape}},
    };
    for (const Case& c : cases) {
        headless::installHeadless();
        machine::mouseReset();
        toolkit::openGraphicsSurface();
        cards::clearCards(cards::cardModel.cardList);
        addCard("MUSTER", "HANS")->card.phone.set("1");
        addCard("MUSTER", "ERNA", "W")->card.phone.set("2");
        cards::cardModel.cardList.current = cards::cardModel.cardList.first;
        // Reports of the case before would otherwise be read as well, and their input counts
        // overlap with the new ones.
        std::filesystem::remove(reportPath);
        machine::startReadyReport(reportPath);
        for (const Step& step : c.steps) {
            if (step.x < 0) {
                headless::scriptKey(27);
            } else {
                headless::scriptClick(step.x, step.y);
            }
        }
        try {
            // Carries out commands until the script is empty; the exception is the one way out of
            // this loop.
            for (;;) {
                shell::dispatchCommand();
            }
        } catch (const headless::ScriptExhausted&) {
        }
        const std::vector<std::string> lines = reportLines();
        int inputs = 0;
        for (const Step& step : c.steps) {
            // In the printout case two clicks and two Esc keys give the counts 2, 4, 5 and 6, at
            // which the screen must be list, confirm, list and main.
            inputs += step.x < 0 ? 1 : 2; // a key; a press and a release
            EXPECT_EQ(screenAfter(lines, inputs), step.screen) << c.name << ", input " << inputs;
        }
    }
}

} // namespace
