/*
 * Draws the text console's 80 x 25 cells centred on the terminal through ncurses, or a notice
 * where the terminal is smaller. startScreen comes first, then presentScreen as often as needed,
 * and stopScreen at the end; they share one ScreenState, which startScreen makes anew. Unless
 * forced, presentScreen returns early when the console matches what it drew last. Otherwise each
 * cell goes through cellCharacter, which turns a PC attribute byte into curses attributes and a
 * colour pair kept by pairOf. A resize goes through screenResized, which measures again and forces
 * a redraw.
 */
#include "backends/terminal/terminal_screen.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <langinfo.h>
#include <map>
#include <string>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "backends/terminal/terminal_colours.h"
#include "backends/terminal/terminal_restore.h"
#include "backends/terminal/too_small_notice.h"
#include "machine/code_page_437.h"
#include "machine/ready_report.h"
#include "machine/text_console.h"
#include "machine/video_memory.h"

namespace terminal {
namespace {

constexpr int CURSOR_HIDDEN = 0;
constexpr int CURSOR_SHOWN = 1;
// The cursor style (DECSCUSR) of the PC's text cursor: a blinking underline.
constexpr int BLINKING_UNDERLINE = 3;

// What the last presentation was drawn from; unchanged compares it with the present state.
struct Shown {
    std::uint64_t consoleGeneration = 0;
    std::uint64_t videoGeneration = 0;
    int cursorColumn = 0;
    int cursorRow = 0;
    bool cursorVisible = false;
    bool fits = false;
};

struct ScreenState {
    SCREEN* screen = nullptr;
    ColourDepth depth = ColourDepth::none;
    // The grid's top-left cell on the terminal (0-based).
    int left = 0;
    int top = 0;
    bool fits = false;
    std::string tooSmallNotice = "80 x 25";
    // Colour pairs by (foreground, background) terminal colour.
    std::map<std::pair<int, int>, int> pairs;
    // Starts at 1 because curses keeps pair 0 for the terminal's own colours.
    int nextPair = 1;
    bool presented = false;
    Shown shown;
};

ScreenState state;

// A string capability of the terminal's description, or null without it.
const char* capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    // tigetstr returns -1 for a name that is no string capability and null for one the terminal
    // lacks; callers get null for both.
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The cursor takes the PC's shape where the terminal can set a cursor style
// (its description has Ss); elsewhere it keeps the terminal's own.
void useUnderlineCursor() {
    if (const char* setStyle = capability("Ss")) {
        putp(tiparm(setStyle, BLINKING_UNDERLINE));
    }
}

// The terminal's own cursor style again (Se), where it has one.
void resetCursorStyle() {
    if (const char* resetStyle = capability("Se")) {
        putp(resetStyle);
    }
}

// Wide characters reach the terminal as UTF-8, whatever the locale says.
void useUtf8Locale() {
    // This has to run before newterm, because curses takes its character encoding from the locale
    // in force.
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

void takeSize() {
    state.fits = COLS >= machine::TEXT_COLUMNS && LINES >= machine::TEXT_ROWS;
    // On a terminal of 100 x 30 the grid starts at column (100 - 80) / 2 = 10 and row (30 - 25) /
    // 2 = 2.
    state.left = state.fits ? (COLS - machine::TEXT_COLUMNS) / 2 : 0;
    state.top = state.fits ? (LINES - machine::TEXT_ROWS) / 2 : 0;
}

void startColours() {
    if (!has_colors() || start_color() == ERR) {
        state.depth = ColourDepth::none;
        return;
    }
    // tigetflag gives -1 for a name that is no flag, so only a positive answer counts.
    state.depth = colourDepthOf(COLORS, tigetflag(const_cast<char*>("RGB")) > 0);
}

// The pair of two terminal colours, made on first use; 0 (the terminal's
// own colours) when the terminal has no pair left.
int pairOf(int foreground, int background) {
    const auto key = std::make_pair(foreground, background);
    if (const auto found = state.pairs.find(key); found != state.pairs.end()) {
        return found->second;
    }
    // COLOR_PAIRS counts pair 0 too, so the last usable number is one below it. A refusal is not
    // stored: the next cell with these colours tries again.
    if (state.nextPair >= COLOR_PAIRS ||
        init_extended_pair(state.nextPair, foreground, background) == ERR) {
        return 0;
    }
    state.pairs.emplace(key, state.nextPair);
    return state.nextPair++;
}

// The palette changed: pairs are made anew and the whole screen is redrawn.
void forgetColours() {
    state.pairs.clear();
    state.nextPair = 1;
    // Makes the next refresh repaint the whole terminal instead of only the cells curses believes
    // have changed.
    clearok(curscr, TRUE);
}

cchar_t cellCharacter(const machine::TextCell& cell) {
    // Attribute 0x9E, for example, splits into foreground 14, background 1 and the blink bit.
    const int foreground = cell.attribute & 0x0F;
    const int background = (cell.attribute >> 4) & 0x07;
    attr_t attributes = (cell.attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
    int pair = 0;
    if (state.depth != ColourDepth::none) {
        pair = pairOf(terminalColourOf(foreground, state.depth),
                      terminalColourOf(background, state.depth));
        if (state.depth == ColourDepth::eight && foreground >= 8) {
            attributes |= A_BOLD;
        }
    } else if (background != 0) {
        // Without colours, reverse video is what sets a cell with a background other than 0 apart.
        attributes |= A_REVERSE;
    }
    wchar_t text[2] = {static_cast<wchar_t>(machine::cp437ToUnicode(cell.character)), L'\0'};
    // A 0 here would end the string at once and leave the cell without a character.
    if (text[0] == 0) {
        text[0] = L' ';
    }
    cchar_t character{};
    // ncurses reads the pair as an int through the last argument; the short parameter before it
    // could not hold every number that init_extended_pair takes.
    setcchar(&character, text, attributes, 0, &pair);
    return character;
}

void drawGrid(const machine::TextConsoleState& console) {
    for (int row = 1; row <= machine::TEXT_ROWS; ++row) {
        for (int column = 1; column <= machine::TEXT_COLUMNS; ++column) {
            const cchar_t character = cellCharacter(console.cell(column, row));
            // Console rows and columns count from 1, those of curses from 0, hence the - 1.
            mvwadd_wch(stdscr, state.top + row - 1, state.left + column - 1, &character);
        }
    }
}

void placeCursor(const machine::TextConsoleState& console) {
    if (!console.cursorVisible) {
        curs_set(CURSOR_HIDDEN);
        return;
    }
    wmove(stdscr, state.top + console.cursorRow - 1, state.left + console.cursorColumn - 1);
    curs_set(CURSOR_SHOWN);
}

void drawTooSmallNotice() {
    werase(stdscr);
    const std::vector<std::string> noticeRows =
        tooSmallNoticeLines(state.tooSmallNotice, COLS, LINES);
    for (std::size_t row = 0; row < noticeRows.size(); ++row) {
        mvwaddnstr(stdscr, static_cast<int>(row), 0, noticeRows[row].c_str(), -1);
    }
    curs_set(CURSOR_HIDDEN);
}

// The grid's position is not compared: going from 100 to 120 columns moves it while fits stays
// true, so screenResized has to force the redraw.
bool unchanged(const machine::TextConsoleState& console) {
    const Shown& shown = state.shown;
    return shown.consoleGeneration == console.generation &&
           shown.videoGeneration == machine::video().generation &&
           shown.cursorColumn == console.cursorColumn && shown.cursorRow == console.cursorRow &&
           shown.cursorVisible == console.cursorVisible && shown.fits == state.fits;
}

// With SIPPKART_REPORT_FIRST_FRAME set, the wall-clock time (milliseconds
// since the epoch) of the first screen shown goes to standard error, for the
// start-up benchmark (standard error should then go to a file).
void reportFirstScreen() {
    if (state.presented) {
        return;
    }
    state.presented = true;
    if (std::getenv("SIPPKART_REPORT_FIRST_FRAME") == nullptr) {
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first frame at %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

} // namespace

bool terminalSizeBeforeStart(int& width, int& height) {
    winsize size{};
    // Asks the terminal itself, since COLS and LINES are not set before newterm. A size of 0 means
    // that the terminal does not know it.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return false;
    }
    width = size.ws_col;
    height = size.ws_row;
    return true;
}

bool startScreen() {
    if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
        return false;
    }
    useUtf8Locale();
    rememberTerminalModes();
    // This also puts the default notice back, so setTooSmallNotice has to be called after
    // startScreen.
    state = ScreenState{};
    state.screen = newterm(nullptr, stdout, stdin);
    if (state.screen == nullptr) {
        return false;
    }
    setFullScreenActive(true);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Reads return ERR at once when no key is waiting; takeKeys in the host loops until it gets
    // that and would otherwise block.
    nodelay(stdscr, TRUE);
    // After an Esc, curses waits this many milliseconds to see whether a function key's sequence
    // follows.
    set_escdelay(50);
    curs_set(CURSOR_HIDDEN);
    useUnderlineCursor();
    startColours();
    takeSize();
    restoreOnSignals();
    return true;
}

void stopScreen() {
    if (state.screen == nullptr) {
        return;
    }
    // Needs the terminal's description, so it comes before delscreen frees the screen.
    resetCursorStyle();
    endwin();
    delscreen(state.screen);
    // The null pointer turns a second stopScreen, such as the one at exit after endProgram's, into
    // a no-op.
    state.screen = nullptr;
    // Cleared before the restore, which would otherwise leave the full-screen mode a second time.
    setFullScreenActive(false);
    restoreTerminalNow();
}

bool screenActive() {
    return state.screen != nullptr;
}

int terminalColumns() {
    return COLS;
}
int terminalRows() {
    return LINES;
}

bool gridFits() {
    return state.fits;
}

void setTooSmallNotice(const char* notice) {
    state.tooSmallNotice = notice;
}

void screenResized() {
    takeSize();
    // drawGrid writes only its own cells, so what the old position left outside the new one has to
    // be erased first.
    werase(stdscr);
    clearok(curscr, TRUE);
    presentScreen(true);
}

void presentScreen(bool force) {
    if (state.screen == nullptr) {
        return;
    }
    const machine::TextConsoleState& console = machine::textConsole();
    if (!force && unchanged(console)) {
        return;
    }
    // Has to come before drawing, so that the cells get pairs made from the new palette.
    if (state.shown.videoGeneration != machine::video().generation) {
        forgetColours();
    }
    if (state.fits) {
        drawGrid(console);
        placeCursor(console);
    } else {
        drawTooSmallNotice();
    }
    wrefresh(stdscr);
    machine::noteFrameShown();
    // Recorded for forced presentations too, so the next unforced one compares with what is really
    // on the terminal.
    state.shown = {console.generation, machine::video().generation, console.cursorColumn,
                   console.cursorRow,  console.cursorVisible,       state.fits};
    reportFirstScreen();
}

} // namespace terminal
