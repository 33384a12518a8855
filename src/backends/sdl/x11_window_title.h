// The window's title on X11, set on the window itself. SDL converts a title
// through the program's locale before it sets it, and gives up, leaving the
// old title, on a character the locale cannot hold: the dash of
// "SippKart – NAME" under the C locale, which the program runs in.
#pragma once
#include <SDL.h>
#include <string>
#include <string_view>

namespace sdl {

// The title as ISO 8859-1 for the old WM_NAME property, which holds no more:
// the dashes as '-', other characters beyond it as '?'.
std::string latin1Title(std::string_view utf8);

// Sets _NET_WM_NAME (UTF-8) and WM_NAME (ISO 8859-1) of an X11 window, and
// its icon name (_NET_WM_ICON_NAME, WM_ICON_NAME) alike: task bars show the
// icon name for a minimised window, and the same title there tells two
// windows with different address files apart. Does nothing on other window
// systems.
void setX11WindowTitle(SDL_Window* window, const std::string& utf8);

} // namespace sdl
