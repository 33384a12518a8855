#pragma once
// The program's one timing device: a wait scaled by the delay factor of the
// command line.
#include <cstdint>

// Multiplier of pause, 0..9.
extern std::uint8_t delayFactor;

// Waits delayFactor x n units of one millisecond; returns at once for factor 0.
void pause(std::uint16_t n);
