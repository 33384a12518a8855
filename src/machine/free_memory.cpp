/*
 * Answers by a trial malloc; zero asks for one byte, since malloc(0) may return null.
 */
#include "machine/free_memory.h"

#include <cstdlib>

namespace machine {

bool memoryAvailable(std::size_t bytes) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) {
        return false;
    }
    std::free(block);
    return true;
}

} // namespace machine
