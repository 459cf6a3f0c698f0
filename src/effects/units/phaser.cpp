#include "effects/units/phaser.h"

namespace zent {

void Phaser::prepare(double new_sample_rate) {
    sample_rate = new_sample_rate;
    // Set any later, the mix would ramp up from JUCE's default and let the dry signal through.
    phaser.setMix(1.0f);
    phaser.prepare({sample_rate, MAX_BLOCK_SIZE, 2});
}

void Phaser::process(const StereoBuffer& input, StereoBuffer& output, int n) {
    phaser.setRate(rate);
    phaser.setDepth(depth);
    phaser.setCentreFrequency(static_cast<float>(limit_filter_hz(centre, sample_rate)));
    phaser.setFeedback(feedback);

    output.copy_from(input, n);
    juce::dsp::AudioBlock<float> block(output.channels.data(), output.channels.size(), static_cast<size_t>(n));
    phaser.process(juce::dsp::ProcessContextReplacing<float>(block));
}

} // namespace zent
