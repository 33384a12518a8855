/*
 * Writes a window's title and icon name straight into its X11 properties, each in two encodings:
 * the given UTF-8 under the _NET_ names and latin1Title's one-byte form under the older ones.
 */
#include "backends/sdl/x11_window_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "machine/code_page_437.h"

namespace sdl {

std::string latin1Title(std::string_view utf8) {
    std::string latin1;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t character = machine::nextUtf8(utf8, position);
        if (character <= 0xFF) {
            // ISO 8859-1 matches the first 256 Unicode code points, so the value is the byte
            // itself: U+00E9 becomes 0xE9.
            latin1 += static_cast<char>(character);
        } else if (character == U'\u2013' || character == U'\u2014') {
            latin1 += '-';
        } else {
            latin1 += '?';
        }
    }
    return latin1;
}

void setX11WindowTitle(SDL_Window* window, const std::string& utf8) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const std::string latin1 = latin1Title(utf8);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        // The 8 is the number of bits in an element, so the length passed counts bytes, not
        // characters.
        XChangeProperty(display, xwindow, XInternAtom(display, name, False), utf8String, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
    }
    for (const Atom name : {XA_WM_NAME, XA_WM_ICON_NAME}) {
        XChangeProperty(display, xwindow, name, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()),
                        static_cast<int>(latin1.size()));
    }
    // Xlib may only have queued the changes; without the flush they could wait until some later
    // call sends them.
    XFlush(display);
}

} // namespace sdl
