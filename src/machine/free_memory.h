// The free-memory query of DOS programs. The host has plenty; a size counts
// as free unless the host's allocator refuses it.
#pragma once
#include <cstddef>

namespace machine {

// True when bytes can be allocated now (the memory is given back at once).
bool memoryAvailable(std::size_t bytes);

} // namespace machine
