/*
 * Draws repeatable numbers by hashing a seed and then part of each digest in turn; `mixed_randoms`
 * blends two such lists.
 */
#include "effects/clouds/seeded_randoms.h"

#include <juce_cryptography/juce_cryptography.h>

#include <limits>

namespace zent::CloudsFX {

std::vector<double> hash_randoms(std::uint64_t seed, int count) {
    const auto size = static_cast<size_t>(count);
    std::vector<double> values;
    // A fixed byte order gives the same numbers on every platform.
    auto message = juce::ByteOrder::swapIfBigEndian(static_cast<juce::uint64>(seed));

    while (values.size() < size) {
        const auto digest = juce::SHA256(&message, sizeof message).getRawData();
        for (size_t at = 0; at < digest.getSize(); at += sizeof(std::uint32_t)) {
            const double word = juce::ByteOrder::littleEndianInt(digest.begin() + at);
            // Each 32-byte digest yields eight values, and the largest word gives exactly 1.
            values.push_back(word / std::numeric_limits<std::uint32_t>::max());
        }
        // The digest's first eight bytes are the next message.
        digest.copyTo(&message, 0, sizeof message);
    }
    values.resize(size);
    return values;
}

std::vector<double> mixed_randoms(std::int64_t seed, int count, double cross) {
    auto values = hash_randoms(static_cast<std::uint64_t>(seed), count);
    // A number never equals its complement, so the two chains start from different messages.
    const auto others = hash_randoms(~static_cast<std::uint64_t>(seed), count);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = cross * others[i] + (1.0 - cross) * values[i];
    return values;
}

} // namespace zent::CloudsFX
