/*
 * Turns a count into a sleep in milliseconds through the shared factor.
 */
#include "common/pause.h"

#include "machine/host.h"

std::uint8_t delayFactor = 0;

void pause(std::uint16_t n) {
    const auto units = static_cast<std::uint16_t>(delayFactor * n);
    machine::sleepMilliseconds(units);
}
