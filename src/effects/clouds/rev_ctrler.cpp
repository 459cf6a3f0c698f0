#include "effects/clouds/rev_ctrler.h"

#include "core/log.h"
#include "effects/clouds/tables.h"

#include <atomic>

namespace zent::CloudsFX {

namespace {

constexpr float OUTPUT_GAIN = 0.5f;

/// A longer block is taken for a caller's mistake.
constexpr int MAX_PLAUSIBLE_BLOCK = 8192;

/// The audio thread must not log, but the rack can cause neither of the two errors.
void log_once(std::atomic_flag& was_logged, const char* text, int n) {
    if (!was_logged.test_and_set())
        LogFile::static_error(text + juce::String(n));
}

void run_channel(RevChannel& channel, const float* input, float* output, int n) {
    try {
        std::array<double, MAX_BLOCK_SIZE> samples;
        for (int start = 0; start < n; start += MAX_BLOCK_SIZE) {
            const Block block(samples.data(), static_cast<size_t>(std::min(n - start, MAX_BLOCK_SIZE)));
            std::copy_n(input + start, block.size(), block.begin());
            channel.process(block);
            std::ranges::transform(block, output + start, [](double x) { return static_cast<float>(x) * OUTPUT_GAIN; });
        }
    } catch (...) {
        static std::atomic_flag was_logged;
        log_once(was_logged, "revch exception ", n);
        std::fill_n(output, n, 0.0f);
    }
}

} // namespace

RevCtrler::RevCtrler(juce::int64 seed) : random(seed) {
    // Builds them, so that the audio thread never has to.
    Tables::get();
}

void RevCtrler::set_sample_rate(int rate) {
    left.set_sample_rate(rate);
    right.set_sample_rate(rate);
}

void RevCtrler::set_parameter(Setting setting, double p) {
    const double value = scale_setting(setting, p);
    left.set_parameter(setting, value);
    right.set_parameter(setting, value);
}

void RevCtrler::process(const float* in_left, const float* in_right, StereoBuffer& output, int n) {
    static std::atomic_flag was_logged;
    if (n > MAX_PLAUSIBLE_BLOCK)
        log_once(was_logged, "inv buf size", n);

    run_channel(left, in_left, output.left.data, n);
    run_channel(right, in_right, output.right.data, n);
}

void RevCtrler::clear() {
    left.clear();
    right.clear();
}

} // namespace zent::CloudsFX
