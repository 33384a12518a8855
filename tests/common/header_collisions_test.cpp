// The program's headers beside the system's: after <curses.h>, whose macros
// take names such as KEY_ENTER, OK and COLOR_RED, with POSIX pause() in view,
// and with the graphics toolkit's and the installer's screen areas both
// named WHOLE_SCREEN. This file only has to compile; its test is trivial.
#include <curses.h>
#include <unistd.h>

#include "common/pause.h"
#include "installer/installer_screen.h"
#include "installer/installer_start.h"
#include "installer/manual_file.h"
#include "installer/manual_printing.h"
#include "installer/manual_viewer.h"
#include "installer/menu.h"
#include "installer/program_installation.h"
#include "installer/screen_areas.h"
#include "installer/text_editor_rules.h"
#include "installer/text_line_editor.h"
#include "main_screen/command_reader.h"
#include "main_screen/dialogs.h"
#include "main_screen/icon_bar.h"
#include "main_screen/main_screen.h"
#include "toolkit/drawing.h"
#include "toolkit/graphics_services.h"
#include "toolkit/icons.h"
#include "toolkit/mouse.h"
#include "toolkit/rectangle.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderCollisions, TheProgramsNamesStandApartFromTheSystemsNames) {
    if (false) {
        // Compiled, never run: the C library's pause() is not overloaded by
        // the program's own, which takes a length.
        ::pause();
    }
    EXPECT_EQ(toolkit::WHOLE_SCREEN.x2, 639);
    EXPECT_EQ(installer::WHOLE_SCREEN.right, 80);
    EXPECT_NE(static_cast<int>(main_screen::CommandCode::enter), KEY_ENTER);
}

} // namespace
