#include "shell/program_start.h"

#include <string_view>

#include "cards/card_list.h"
#include "cards/card_model_state.h"
#include "cards/date_arithmetic.h"
#include "cards/dates.h"
#include "common/palette.h"
#include "common/pause.h"
#include "common/start_settings.h"
#include "file_commands/save_and_load_commands.h"
#include "lists/list_state.h"
#include "machine/drives.h"
#include "machine/host.h"
#include "machine/text_console.h"
#include "main_screen/command_reader.h"
#include "main_screen/dialogs.h"
#include "main_screen/main_screen.h"
#include "shell/command_loop.h"
#include "toolkit/drawing.h"
#include "toolkit/graphics_services.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "widgets/status_line.h"

namespace shell {

namespace {

constexpr int HIGHEST_DELAY_FACTOR = 9;

struct PaletteChange {
    int index = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Background grey, panel grey, olive yellow, dark grey.
constexpr PaletteChange PROGRAM_PALETTE[] = {
    {6, 30, 30, 30}, {8, 36, 36, 36}, {9, 38, 38, 10}, {14, 17, 17, 17}};

// Ends the program with one line on the text screen and exit code 0.
[[noreturn]] void endWithMessage(std::string_view message, bool clearScreen) {
    if (clearScreen) {
        machine::clearTextWindow();
    }
    machine::writeConsoleText(message);
    machine::endTextLine();
    machine::currentHost().keepTextScreen(machine::textConsole());
    machine::endProgram(0);
}

// A failure after the graphics surface may have opened.
[[noreturn]] void fatalError(std::string_view message) {
    toolkit::closeGraphicsSurface();
    endWithMessage(message, true);
}

void checkMachine() {
    if (!toolkit::displayIsVga() || !toolkit::mouseInstalled()) {
        endWithMessage("FEHLER: SORRY, MAUS UND VGA ERFORDERLICH..", true);
    }
    if (!toolkit::loadIcons(common::startSettings.startDirectory +
                            common::Text(toolkit::ICON_FILE_NAME))) {
        endWithMessage("FEHLER: ICONS NICHT GEFUNDEN..", false);
    }
    toolkit::requireMouse();
    // The host needs no graphics driver to be made known, so the failure
    // "FEHLER: VGA ERFORDERLICH" has no counterpart here.
    if (!toolkit::openGraphicsSurface()) {
        fatalError("FEHLER: GRAFIK KANN NICHT INITIALISIERT WERDEN..");
    }
}

void drawStartScreen() {
    main_screen::drawMainScreen();
    main_screen::drawFormLabels();
    main_screen::drawEmptyForm();
    widgets::showDatePanel();
    widgets::showStatus("");
}

} // namespace

std::uint8_t delayFactorOf(const char* argument) {
    int value = 0;
    if (argument == nullptr || !common::readInteger(argument, value)) {
        return 0;
    }
    const auto factor = static_cast<std::uint8_t>(value);
    return factor > HIGHEST_DELAY_FACTOR ? 0 : factor;
}

void takeCommandLine(int argc, char** argv) {
    const std::string hostDirectory = machine::programHostDirectory();
    common::startSettings.startDirectory =
        hostDirectory.empty() ? common::Text() : machine::programDirectoryDosPath(hostDirectory);
    if (!common::startSettings.startDirectory.empty() &&
        common::startSettings.startDirectory.back() != '\\') {
        common::startSettings.startDirectory += '\\';
    }
    common::startSettings.delayFactor = delayFactorOf(argc > 1 ? argv[1] : nullptr);
}

void resetProgramState() {
    widgets::flushKeyboard();
    quitRequested = false;
    // The selection points into the card list: both go together.
    cards::clearCards(cards::cardModel.cardList);
    cards::cardModel = cards::CardModelState{};
    cards::cardModel.today = cards::datePartsOf(cards::todayText());
    lists::listState = lists::ListState{};
    main_screen::resetHoverPosition();
    common::endRepeatedSteps();
}

void startMainProgram() {
    // Ctrl-Break needs no switching off: the machine delivers the terminal's
    // interrupt key as an ordinary key.
    checkMachine();
    toolkit::blankScreen();
    for (const PaletteChange& change : PROGRAM_PALETTE) {
        common::setPaletteColour(change.index, change.red, change.green, change.blue);
    }
    resetProgramState();
    drawStartScreen();
    toolkit::unblankScreen();
    toolkit::showPointer();
}

void runCommandLoop() {
    while (!quitRequested) {
        dispatchCommand();
        // Closing the window quits as the END icon does, between commands.
        if (machine::hostQuitRequested()) {
            quitRequested = true;
        }
    }
}

bool saveBeforeQuitting() {
    if (cards::cardModel.cardList.cardsSaved) {
        return true;
    }
    toolkit::hidePointer();
    const bool mayEnd = file_commands::saveWhenAsked();
    toolkit::showPointer();
    return mayEnd;
}

void runUntilQuit() {
    runCommandLoop();
    while (!saveBeforeQuitting()) {
        // The quit asked for has been answered; a later END or close asks again.
        quitRequested = false;
        machine::setHostQuitRequested(false);
        runCommandLoop();
    }
}

void endMainProgram() {
    toolkit::closeGraphicsSurface();
    for (const PaletteChange& change : PROGRAM_PALETTE) {
        common::restorePaletteColour(change.index);
    }
    main_screen::showExitScreen();
    machine::currentHost().keepTextScreen(machine::textConsole());
}

int runFromStartDirectory() {
    startMainProgram();
    runUntilQuit();
    endMainProgram();
    return 0;
}

int runMainProgram(int argc, char** argv) {
    takeCommandLine(argc, argv);
    return runFromStartDirectory();
}

} // namespace shell
