// When a file was last changed, for an export that dates its contents.
#pragma once
#include <cstdint>
#include <string>

namespace converter {

// Seconds since 1970-01-01 00:00 UTC at which the file at the host path was
// last changed; "-" is the standard input (the file it is redirected from,
// or the last write into its pipe). The present time when neither tells.
std::int64_t lastChangeOf(const std::string& path);

} // namespace converter
