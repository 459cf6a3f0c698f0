#pragma once

#include <array>
#include <vector>

namespace zent {

/// The most samples the engine renders in one call; the processor cuts longer host blocks into chunks.
inline constexpr int MAX_BLOCK_SIZE = 256;

/// One channel of samples that either owns its memory or views memory owned elsewhere. Used by one thread.
class ChannelBuffer {
public:
    /// Owns `sample_count` zeros.
    explicit ChannelBuffer(int sample_count);
    /// A view; allocates nothing.
    ChannelBuffer(float* samples, int sample_count) : data(samples), size(sample_count) {}

    ChannelBuffer(const ChannelBuffer&) = delete;
    ChannelBuffer& operator=(const ChannelBuffer&) = delete;

    float& operator[](int index) { return data[index]; }
    float operator[](int index) const { return data[index]; }

    /// Zeroes the first `n` samples.
    void clear(int n);

private:
    std::vector<float> storage;

public:
    float* const data;
    const int size;
};

/// Copies the first `n` samples. Both buffers must hold that many.
void copy_channel(ChannelBuffer& destination, const ChannelBuffer& source, int n);

struct StereoBuffer {
    /// Owns two channels of `size` zeros.
    explicit StereoBuffer(int size) : left(size), right(size) {}
    /// A view; allocates nothing.
    StereoBuffer(float* left_samples, float* right_samples, int size)
        : left(left_samples, size), right(right_samples, size) {}

    /// Zeroes the first `n` samples of both channels.
    void clear(int n);
    /// Copies the first `n` samples of both channels.
    void copy_from(const StereoBuffer& source, int n);
    /// Whether any of the first `n` samples is not exactly 0. A NaN counts as signal.
    bool has_signal(int n) const;

    ChannelBuffer left;
    ChannelBuffer right;
    /// The pair as JUCE's buffers want it.
    const std::array<float*, 2> channels{left.data, right.data};
};

} // namespace zent
