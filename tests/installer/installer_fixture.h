#pragma once
// A test of the installer on a fresh headless machine: drive A: is the
// distribution directory (sourcePath A:\) and drive C: an empty disk, both
// temporary host directories; the installer's palette and screen are set up
// as after its start.
#include <filesystem>
#include <string>

#include "common/palette.h"
#include "installer/installer_screen.h"
#include "installer/installer_start.h"
#include "installer/installer_state.h"
#include "installer/menu.h"
#include "installer/text_line_editor.h"
#include "machine/drives.h"
#include "machine/keyboard_buffer.h"
#include "machine/random_numbers.h"
#include "machine/text_console.h"
#include "support/headless_fixture.h"
#include "support/host_files.h"
#include "support/temporary_directory.h"

class InstallerTest : public HeadlessTest {
  protected:
    const TemporaryDirectory temporary{"installer"};
    const std::filesystem::path root = temporary.path();
    const std::filesystem::path source = root / "a"; // drive A:
    const std::filesystem::path disk = root / "c";   // drive C:

    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directories(source);
        std::filesystem::create_directories(disk);
        mapDrives("");
        installer::installerState.sourcePath = "A:\\";
        installer::installerState.menuDone = false;
        machine::seedRandom(1);
        common::setPaletteColour(4, 0, 0, 34);
        installer::cursorOff();
        installer::drawInstallerScreen();
        installer::showTextStatus("");
        installer::drawMenu();
    }

    // A: and C: as set up, and more drives ("D=/path") after them.
    void mapDrives(const std::string& more) const {
        machine::configureDrives(
            "A=" + source.string() + ",C=" + disk.string() + (more.empty() ? "" : "," + more), "");
    }

    // The characters of screen row from column first to last (code page 437).
    static std::string screenText(int row, int first = 1, int last = machine::TEXT_COLUMNS) {
        std::string text;
        for (int column = first; column <= last; ++column) {
            text += static_cast<char>(machine::textConsole().cell(column, row).character);
        }
        return text;
    }

    // The screen row with trailing blanks cut.
    static std::string screenLine(int row) {
        std::string text = screenText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    static std::uint8_t attributeAt(int column, int row) {
        return machine::textConsole().cell(column, row).attribute;
    }

    // The menu line (1..5) highlighted on screen, 0 for none, -1 for several.
    static int highlightedMenuLine() {
        int found = 0;
        for (int line = 1; line <= 5; ++line) {
            if (attributeAt(28, line + 9) == 0x97) {
                found = found == 0 ? line : -1;
            }
        }
        return found;
    }
};
