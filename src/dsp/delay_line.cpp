/*
 * Sizes and empties the ring; a power-of-two size lets `& mask` wrap positions, even negative
 * ones.
 */
#include "dsp/delay_line.h"

#include "dsp/audio_buffers.h"

#include <bit>

namespace zent {

void DelayLine::resize(double sample_rate, float max_ms) {
    // One second at 44100 Hz asks for 44356 samples and gets 65536.
    resize_samples(static_cast<int>(max_ms * sample_rate * 0.001f + MAX_BLOCK_SIZE));
}

void DelayLine::resize_samples(int min_size) {
    size = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(min_size, 1))));
    mask = size - 1;
    write_pos = 0;
    buffer.resize(static_cast<size_t>(size));
}

void DelayLine::clear() {
    std::ranges::fill(buffer, 0.0f);
}

} // namespace zent
