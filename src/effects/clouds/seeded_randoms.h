#pragma once

#include <cstdint>
#include <vector>

namespace zent::CloudsFX {

/// Values from 0 to 1 that depend on the seed alone, taken from a chain of SHA-256 digests. Not for the audio thread.
std::vector<double> hash_randoms(std::uint64_t seed, int count);

/// The seed's own values at `cross` 0, fading to those of its bitwise complement at 1.
std::vector<double> mixed_randoms(std::int64_t seed, int count, double cross);

} // namespace zent::CloudsFX
