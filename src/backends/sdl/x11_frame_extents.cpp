/*
 * Asks an X11 window manager for its borders and polls the window until the answer appears.
 * requestX11FrameExtents gives up before sending anything when the window is not an X11 one, an
 * atom does not exist or windowManagerSupports does not find the request in the root window's
 * list. After that it sends one message and alternates between hasProperty and a short sleep until
 * the property is there or the time is up.
 */
#include "backends/sdl/x11_frame_extents.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <thread>

namespace sdl {
namespace {

// How long to sleep between two checks of the window's property.
constexpr auto LOOK_INTERVAL = std::chrono::milliseconds(2);

// Whether the window manager announces support for the atom in _NET_SUPPORTED.
bool windowManagerSupports(Display* display, Atom wanted) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &after, &data) != Success) {
        return false;
    }
    bool found = false;
    // Xlib hands over format 32 data as an array of longs, even where a long has 64 bits, so it
    // can be read as Atoms directly.
    if (type == XA_ATOM && format == 32 && data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = atoms[i] == wanted;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, 4, False, AnyPropertyType,
                                         &type, &format, &count, &after, &data) == Success;
    if (data != nullptr) {
        XFree(data);
    }
    // Reading a property that is not there succeeds too, with the type None, so both have to be
    // checked. The value itself does not matter here.
    return read && type != None;
}

} // namespace

bool requestX11FrameExtents(SDL_Window* window, int milliseconds) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    // Only a window manager that supports the request has made these atoms.
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (request == None || extents == None || !windowManagerSupports(display, request)) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    // The message goes to the root window, with the masks a window manager listens for; the
    // event's own window field names the window meant.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Each look is a round trip: it sends the request first.
        if (hasProperty(display, xwindow, extents)) {
            return true;
        }
        // The time is checked after the look, so a limit of 0 still gets one look, and each sleep
        // is followed by another.
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(LOOK_INTERVAL);
    }
}

} // namespace sdl
