/*
 * Runs a feedback loop block by block: the input less the returned sound passes both stages, is
 * heard between them and goes into the ring.
 */
#include "effects/clouds/rev_line.h"

#include "dsp/audio_buffers.h"

#include <array>

namespace zent::CloudsFX {

void RevLine::process(std::span<const double> input, Block sum) {
    std::array<double, MAX_BLOCK_SIZE> samples;
    const Block block(samples.data(), input.size());
    // Reads the whole block before any is written back, so the return must be longer than a block.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = input[i] - ring.read() * feedback;

    diffuser_first ? diffuser.process(block) : delay.process(block);
    for (size_t i = 0; i < block.size(); ++i)
        sum[i] += block[i];
    diffuser_first ? delay.process(block) : diffuser.process(block);

    for (const double x : block)
        ring.write(dc.process(static_cast<float>(x)));
}

void RevLine::clear() {
    delay.clear();
    diffuser.clear();
    ring.clear();
}

} // namespace zent::CloudsFX
