/*
 * Builds the title from the fixed program name, adding the dash and converted name only when one
 * is given.
 */
#include "backends/sdl/window_title.h"

#include "machine/code_page_437.h"

namespace sdl {

std::string windowTitle(std::string_view codePage437Name) {
    std::string title = "SippKart";
    if (!codePage437Name.empty()) {
        title += " \u2013 " + machine::cp437ToUtf8(codePage437Name);
    }
    return title;
}

} // namespace sdl
