#pragma once
// Work split into parts that run side by side, one thread each, for the
// converter's long passes over many cards. Each part must touch only its own
// results (and read what no part writes); the caller merges them in part
// order, so that the outcome is the same for any number of parts.
#include <cstddef>
#include <functional>

namespace converter {

// At most this many parts, whatever the machine offers: beyond six the
// passes of 10 000 cards gained nothing measurable.
inline constexpr std::size_t PART_LIMIT = 6;

// How many parts to split a pass over items into: one per processor up to
// PART_LIMIT (or the count set by setPartCount), but no more than the items
// allow at minimumPerPart each, and at least one.
std::size_t partCountFor(std::size_t items, std::size_t minimumPerPart);

// For tests: splits every pass into exactly count parts where the items allow
// (0 goes back to one per processor), so that part edges can be forced.
void setPartCount(std::size_t count);

// The first item of part (of parts) when items are split evenly; part ==
// parts gives items.
std::size_t partStart(std::size_t items, std::size_t parts, std::size_t part);

// Runs job(part) for every part below parts and returns when all have ended:
// side by side in the calling thread and in worker threads kept from pass to
// pass (starting threads for every pass cost more than a short pass). Where
// no worker could be started, the calling thread runs every part, so the
// outcome stays the same; so it does for a pass started inside a part or
// while another thread's pass runs.
void runParts(std::size_t parts, const std::function<void(std::size_t part)>& job);

} // namespace converter
