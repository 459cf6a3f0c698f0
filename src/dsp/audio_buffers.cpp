/*
 * Clears, copies and checks the first `n` samples through `data`, so the same code serves owned
 * memory and views; only debug builds assert the bounds.
 */
#include "dsp/audio_buffers.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace zent {

// `data` may point into `storage` because `storage` is declared, and so built, first.
ChannelBuffer::ChannelBuffer(int sample_count)
    : storage(static_cast<size_t>(sample_count)), data(storage.data()), size(sample_count) {}

void ChannelBuffer::clear(int n) {
    jassert(n <= size);
    std::fill_n(data, n, 0.0f);
}

void copy_channel(ChannelBuffer& destination, const ChannelBuffer& source, int n) {
    jassert(n <= destination.size && n <= source.size);
    // Two views of the same memory already hold equal samples.
    if (destination.data != source.data)
        std::copy_n(source.data, n, destination.data);
}

void StereoBuffer::clear(int n) {
    left.clear(n);
    right.clear(n);
}

void StereoBuffer::copy_from(const StereoBuffer& source, int n) {
    copy_channel(left, source.left, n);
    copy_channel(right, source.right, n);
}

bool StereoBuffer::has_signal(int n) const {
    for (int i = 0; i < n; ++i)
        if (left[i] != 0.0f || right[i] != 0.0f)
            return true;
    return false;
}

} // namespace zent
