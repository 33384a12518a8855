#include "support/allocation_failures.h"

#include <cstddef>
#include <new>

namespace {

int allocationsUntilFailure = 0;

bool thisAllocationFails() {
    if (allocationsUntilFailure <= 0) {
        return false;
    }
    --allocationsUntilFailure;
    return allocationsUntilFailure == 0;
}

} // namespace

void failNothrowAllocation(int n) {
    allocationsUntilFailure = n;
}

// The successful cases go to the ordinary operator new, so that the matching
// delete (and a sanitizer's bookkeeping) sees memory of its own kind.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return thisAllocationFails() ? nullptr : ::operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return thisAllocationFails() ? nullptr : ::operator new[](size);
}
