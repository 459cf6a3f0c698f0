#include "synth/grains/grain_list.h"

#include "synth/grains/grain_kernel_loop.h"

namespace zent {
namespace {

/// How many steps of `increment` fit into `distance`, as a number of samples within a block of `n`.
int steps_within(double distance, double increment, int n) {
    return static_cast<int>(std::clamp(distance / increment, 0.0, static_cast<double>(n)));
}

/// A looping grain goes round its loop as often as it passes the end, on a short level even within one block. One that
/// steps over the whole loop at every sample would be noise: it is silent, and ends, as a grain past the end does.
bool goes_round(const Grain& grain) {
    return grain.boundary_mode == BoundaryMode::WRAP &&
           std::abs(static_cast<double>(grain.position_increment)) < grain.level->wrap_length;
}

/// Past the end of the loop, or before the start of the level, a looping grain reads the loop again.
double round_the_loop(double position, const MonoSample& level) {
    if (position >= 0.0 && position < level.wrap_end())
        return position;
    const double period = level.wrap_length;
    const double into_loop = position - level.wrap_start;
    return level.wrap_start + into_loop - period * std::floor(into_loop / period);
}

/// Reads anywhere, where the kernels read only inside the level.
float read_checked(const Grain& grain, double position) {
    const double limit = grain.level->read_limit;
    double index = std::floor(position);
    const auto fraction = static_cast<float>(position - index);

    if (grain.boundary_mode == BoundaryMode::WRAP) {
        if (goes_round(grain))
            index = round_the_loop(index, *grain.level);
        if (index < 0.0 || index >= grain.level->wrap_end())
            return 0.0f;
    } else {
        const auto is_inside = [&] { return index >= 0.0 && index <= limit; };
        if (!is_inside()) {
            if (grain.boundary_mode == BoundaryMode::REFLECT)
                index = index < 0.0 ? -index : 2.0 * limit - index;
            if (!is_inside())
                return 0.0f;
        }
    }

    const float* x = grain.level->data() + static_cast<int>(index);
    return grain.level->cubic ? interpolate_cubic(x[0], x[1], x[2], x[3], fraction)
                              : interpolate_linear(x[0], x[1], fraction);
}

bool is_playing(const Grain& grain) {
    return grain.phase < Grain::WINDOW_END && grain.position < grain.level->read_limit + 1.0;
}

} // namespace

GrainList::GrainList(int max_grains, InstructionSet instructions)
    : capacity(max_grains), kernel(instructions == InstructionSet::AVX2 ? mix_span_avx2 : mix_span_sse2) {
    live.reserve(static_cast<size_t>(capacity));
}

bool GrainList::add_grain(Grain grain, int offset) {
    if (is_full())
        return false;
    grain.attack_increment = std::max(MIN_WINDOW_INCREMENT, grain.attack_increment);
    grain.decay_increment = std::max(MIN_WINDOW_INCREMENT, grain.decay_increment);

    // The grain is set back by the offset, so every grain can run from the block's first sample.
    grain.phase -= offset * static_cast<double>(grain.attack_increment);
    grain.position -= offset * static_cast<double>(grain.position_increment);
    live.push_back(std::move(grain));
    return true;
}

void GrainList::render(float* left, float* right, int n) {
    for (auto& grain : live)
        render_grain(grain, left, right, n);
    remove_finished();
}

void GrainList::remove_finished() {
    // The grain that fills a hole is not looked at until the next block.
    for (size_t i = 0; i < live.size(); ++i) {
        if (!is_playing(live[i])) {
            std::swap(live[i], live.back());
            live.pop_back();
        }
    }
}

// Phase and position step before each sample is read, so sample s lies s + 1 steps on.
void GrainList::render_grain(Grain& grain, float* left, float* right, int n) const {
    const double attack = grain.attack_increment;
    const double decay = grain.decay_increment;
    double phase = grain.phase;
    int steps_taken = 0;
    int fall_begin = 0;

    if (phase <= Grain::WINDOW_TOP) {
        fall_begin = steps_within(Grain::WINDOW_TOP - phase, attack, n);
        const int rise_begin = steps_within(Grain::WINDOW_START - phase, attack, n);
        mix_flank(grain, {rise_begin, fall_begin, 1.0 + phase + attack, attack}, left, right);

        // The step that crosses the top still has the attack's size.
        steps_taken = std::min(fall_begin + 1, n);
        phase += steps_taken * attack;
    }

    const double phase_at_sample_0 = phase + (1 - steps_taken) * decay;
    if (fall_begin < n && phase < Grain::WINDOW_END) {
        const int fall_end = std::min(steps_taken + steps_within(Grain::WINDOW_END - phase, decay, n), n);
        mix_flank(grain, {fall_begin, fall_end, 1.0 - phase_at_sample_0, -decay}, left, right);
    }

    grain.phase = phase + (n - steps_taken) * decay;
    grain.position += n * static_cast<double>(grain.position_increment);
    // A looping grain goes on from where its reads went round to.
    if (goes_round(grain))
        grain.position = round_the_loop(grain.position, *grain.level);
}

void GrainList::mix_flank(const Grain& grain, const Flank& flank, float* left, float* right) const {
    const double increment = grain.position_increment;
    const auto position_at = [&](int sample) { return grain.position + (sample + 1) * increment; };
    const auto window_at = [&](int sample) { return static_cast<float>(flank.at_sample_0 + sample * flank.slope); };

    int sample = flank.begin;
    const int length = (flank.end - flank.begin) / GrainSpan::LENGTH_UNIT * GrainSpan::LENGTH_UNIT;
    // A looping grain's kernel stops where its reads start over.
    const int last_position =
        grain.boundary_mode == BoundaryMode::WRAP ? grain.level->wrap_end() - 1 : grain.level->read_limit;
    if (length > 0 && increment >= 0.0 && position_at(sample) >= 0.0 &&
        position_at(sample + length - 1) <= last_position) {
        kernel({.samples = grain.level->data(),
                .cubic = grain.level->cubic,
                .position = GrainSpan::to_fixed(position_at(sample)),
                .position_increment = GrainSpan::to_fixed(increment),
                .window = window_at(sample),
                .window_increment = static_cast<float>(flank.slope),
                .gain = grain.gain,
                .left = left + sample,
                .right = right + sample,
                .length = length});
        sample += length;
    }

    for (; sample < flank.end; ++sample) {
        const float value = read_checked(grain, position_at(sample)) * window_at(sample);
        left[sample] += value * grain.gain.left;
        right[sample] += value * grain.gain.right;
    }
}

} // namespace zent
