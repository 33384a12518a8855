// The window's title: the program's name, and the address file's name once
// the program works on one.
#pragma once
#include <string>
#include <string_view>

namespace sdl {

// "SippKart", or "SippKart – " and the name (code page 437) as UTF-8.
std::string windowTitle(std::string_view codePage437Name);

} // namespace sdl
