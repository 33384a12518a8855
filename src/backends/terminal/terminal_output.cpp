/*
 * Prints the text console's rows as lines of UTF-8 with colour sequences, so that they stay in the
 * terminal's normal output. The environment and the kind of output decide the colour form once.
 * The last row worth keeping is found next, and each row up to it is built as one string, cut
 * after its last visible cell. Colour changes are written only where the sequence differs from the
 * previous cell's, and a row that changed colour ends by restoring the defaults.
 */
#include "backends/terminal/terminal_output.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "backends/terminal/terminal_colours.h"
#include "machine/code_page_437.h"

namespace terminal {
namespace {

constexpr int STANDARD_FOREGROUND = 7;

int foregroundOf(std::uint8_t attribute) {
    return attribute & 0x0F;
}
int backgroundOf(std::uint8_t attribute) {
    // Only three bits hold the background, as bit 7 is the blink flag: 0x9F is foreground 15 on
    // background 1, blinking.
    return (attribute >> 4) & 0x07;
}
bool blinks(std::uint8_t attribute) {
    return (attribute & 0x80) != 0;
}

bool blankCharacter(std::uint8_t character) {
    return character == ' ' || character == 0;
}

// A cell that shows nothing but the terminal's own background.
bool emptyCell(const machine::TextCell& cell) {
    return blankCharacter(cell.character) && backgroundOf(cell.attribute) == 0;
}

bool rowHasContent(const machine::TextConsoleState& console, int row) {
    for (int column = 1; column <= machine::TEXT_COLUMNS; ++column) {
        if (!emptyCell(console.cell(column, row))) {
            return true;
        }
    }
    return false;
}

// The last column to write: later cells show nothing of their own.
int lastShownColumn(const machine::TextConsoleState& console, int row, TerminalColours colours) {
    int column = machine::TEXT_COLUMNS;
    while (column > 0) {
        const machine::TextCell& cell = console.cell(column, row);
        // A blank on a coloured background is visible only if colours are written; without them it
        // can be cut like any other trailing blank.
        const bool shows =
            colours == TerminalColours::none ? !blankCharacter(cell.character) : !emptyCell(cell);
        if (shows) {
            break;
        }
        --column;
    }
    return column;
}

// The SGR parameters of one colour; foreground (38/30/90) or background (48/40).
std::string colourParameters(int colour, bool foreground, TerminalColours colours) {
    const int base = foreground ? 38 : 48;
    switch (colours) {
    case TerminalColours::direct: {
        const Rgb rgb = rgbOf(colour);
        return ";" + std::to_string(base) + ";2;" + std::to_string(rgb.red) + ";" +
               std::to_string(rgb.green) + ";" + std::to_string(rgb.blue);
    }
    case TerminalColours::indexed:
        return ";" + std::to_string(base) + ";5;" + std::to_string(indexedColourOf(rgbOf(colour)));
    default: {
        const int ansi = ANSI_OF_PC_COLOUR[colour & 7];
        // The bright codes lie 60 above the normal ones: foreground 12 gives 30 + 60 + 1 = 91.
        // Backgrounds stay below 8 and never get the offset.
        const int bright = colour >= 8 ? 60 : 0;
        return ";" + std::to_string((foreground ? 30 : 40) + bright + ansi);
    }
    }
}

// The SGR sequence that sets a cell attribute from the terminal's defaults.
std::string attributeSequence(std::uint8_t attribute, TerminalColours colours) {
    const int foreground = foregroundOf(attribute);
    const int background = backgroundOf(attribute);
    // The leading 0 resets everything, so a sequence does not depend on the one before it, and
    // blinking or a background cannot linger.
    std::string parameters = "0";
    // On a coloured background even foreground 7 is written out, because the terminal's default
    // foreground may be any colour. Background 0 is left to the terminal. In basic colours 0x1F
    // gives "0;97;44", while 0x07 gives just "0".
    if (background != 0) {
        parameters += colourParameters(foreground, true, colours);
        parameters += colourParameters(background, false, colours);
    } else if (foreground != STANDARD_FOREGROUND) {
        parameters += colourParameters(foreground, true, colours);
    }
    if (blinks(attribute)) {
        parameters += ";5";
    }
    return "\x1b[" + parameters + "m";
}

std::string rowText(const machine::TextConsoleState& console, int row, TerminalColours colours) {
    const std::string standard = attributeSequence(0x07, colours);
    std::string line;
    // Starting from the standard sequence keeps a row of plain 0x07 cells free of escape
    // sequences.
    std::string current = standard;
    bool coloured = false;
    const int last = lastShownColumn(console, row, colours);
    for (int column = 1; column <= last; ++column) {
        const machine::TextCell& cell = console.cell(column, row);
        if (colours != TerminalColours::none) {
            const std::string sequence = attributeSequence(cell.attribute, colours);
            if (sequence != current) {
                line += sequence;
                current = sequence;
                coloured = true;
            }
        }
        machine::appendUtf8(line, machine::cp437ToUnicode(cell.character));
    }
    // The reset comes before the line break, so that a coloured background does not run on into
    // the next line.
    if (coloured) {
        line += standard;
    }
    return line + "\n";
}

} // namespace

TerminalColours terminalColoursOf(bool isTerminal, const char* term, const char* colorTerm) {
    // This test comes first, so redirected output and a dumb terminal get no sequences even when
    // COLORTERM promises colours.
    if (!isTerminal || (term != nullptr && std::strcmp(term, "dumb") == 0)) {
        return TerminalColours::none;
    }
    if (colorTerm != nullptr &&
        (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
        return TerminalColours::direct;
    }
    if (term != nullptr && std::strstr(term, "256color") != nullptr) {
        return TerminalColours::indexed;
    }
    // A terminal with TERM unset also ends up here, unless COLORTERM has already decided.
    return TerminalColours::basic;
}

int lastKeptRow(const machine::TextConsoleState& console) {
    // Rows above the cursor are kept even when blank; the cursor's row and those below count only
    // if they show something. With the cursor on row 10, text on row 12 gives 12, and nothing from
    // row 10 down gives 9.
    int last = std::min(console.cursorRow - 1, machine::TEXT_ROWS);
    for (int row = machine::TEXT_ROWS; row > last; --row) {
        if (rowHasContent(console, row)) {
            return row;
        }
    }
    return last;
}

void writeTextScreen(std::FILE* out, const machine::TextConsoleState& console,
                     TerminalColours colours) {
    const int last = lastKeptRow(console);
    // With the cursor on row 1 of an empty screen, last is 0 and nothing is written.
    for (int row = 1; row <= last; ++row) {
        std::fputs(rowText(console, row, colours).c_str(), out);
    }
    std::fflush(out);
}

void keepTextScreenOnTerminal(const machine::TextConsoleState& console) {
    const TerminalColours colours = terminalColoursOf(
        isatty(STDOUT_FILENO) == 1, std::getenv("TERM"), std::getenv("COLORTERM"));
    writeTextScreen(stdout, console, colours);
}

} // namespace terminal
