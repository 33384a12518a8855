// The name of the address file the program works on, for the host to show
// (the window's title). Code page 437 like every text inside the programs;
// the host converts it at its edge.
#pragma once
#include <string>
#include <string_view>

namespace machine {

// Sets the name (empty: no file) and hands it to the installed host.
void setDocumentName(std::string_view codePage437Name);
// The name last set; empty at start.
const std::string& documentName();

} // namespace machine
