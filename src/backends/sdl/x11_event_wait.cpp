/*
 * Borrows the display connection of SDL's window and sleeps on its socket; without a successful
 * bind the wait returns at once.
 */
#include "backends/sdl/x11_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace sdl {
namespace {

Display* boundDisplay = nullptr;

} // namespace

bool bindX11Wait(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL fills in the structure only when it holds the caller's SDL version.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        boundDisplay = nullptr;
        return false;
    }
    boundDisplay = info.info.x11.display;
    return true;
}

void unbindX11Wait() {
    boundDisplay = nullptr;
}

bool x11WaitBound() {
    return boundDisplay != nullptr;
}

void waitForX11Input(int milliseconds, int otherDescriptor) {
    if (boundDisplay == nullptr) {
        return;
    }
    XFlush(boundDisplay);
    // Events that Xlib has already read into its queue no longer make the socket readable, so poll
    // could sleep past them.
    if (XPending(boundDisplay) > 0) {
        return;
    }
    pollfd inputs[2] = {{ConnectionNumber(boundDisplay), POLLIN, 0}, {otherDescriptor, POLLIN, 0}};
    poll(inputs, otherDescriptor >= 0 ? 2 : 1, milliseconds < 0 ? -1 : milliseconds);
}

} // namespace sdl
