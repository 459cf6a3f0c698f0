#include "synth/grains/grain_list.h"

#include "synth/grains/grain_kernel_loop.h"

namespace zent {
namespace {

/// How many steps of `increment` fit into `distance`, as a number of samples within a block of `n`.
int steps_within(double distance, double increment, int n) {
    return static_cast<int>(std::clamp(distance / increment, 0.0, static_cast<double>(n)));
}

/// The positions after which a looping grain reads the same again: once round the loop, or there and back over the
/// sound for a reflecting one. None for a grain that falls silent past the end.
double loop_period(const Grain& grain) {
    switch (grain.boundary_mode) {
    case BoundaryMode::WRAP:
        return grain.level->loop_length;
    case BoundaryMode::REFLECT:
        return 2.0 * (grain.level->turn_end - grain.level->turn_start);
    case BoundaryMode::SILENCE:
        break;
    }
    return 0.0;
}

double loop_start(const Grain& grain) {
    return grain.boundary_mode == BoundaryMode::WRAP ? grain.level->loop_start : grain.level->turn_start;
}

/// The last position that a reflecting grain reads forwards, or the first that a wrapping one reads no more.
double loop_end(const Grain& grain) {
    return grain.boundary_mode == BoundaryMode::WRAP ? grain.level->loop_end() : grain.level->turn_end;
}

/// A looping grain goes round its loop, or back and forth over its sound, as often as it passes an end, on a short
/// level even within one block. One that steps over the whole sound at every sample would be noise: it is silent,
/// and ends, as a grain past the end does.
bool goes_round(const Grain& grain) {
    const double stretch = grain.boundary_mode == BoundaryMode::REFLECT ? loop_period(grain) / 2.0 : loop_period(grain);
    return std::abs(static_cast<double>(grain.position_increment)) < stretch;
}

/// Past the end of the loop, or before the start of the level, a looping grain reads its first period again.
double round_the_loop(double position, const Grain& grain) {
    const double end = loop_end(grain);
    const bool is_before_end = grain.boundary_mode == BoundaryMode::REFLECT ? position <= end : position < end;
    if (position >= 0.0 && is_before_end)
        return position;
    const double period = loop_period(grain);
    const double into_loop = position - loop_start(grain);
    return loop_start(grain) + into_loop - period * std::floor(into_loop / period);
}

/// Where a reflecting grain reads a position of its first period: backwards from the last sound on.
double folded(double position, const Grain& grain) {
    const double last = loop_end(grain);
    return position > last ? 2.0 * last - position : position;
}

float read_level(const MonoSample& level, double position, double last) {
    const double index = std::floor(position);
    if (index < 0.0 || index > last)
        return 0.0f;
    const auto fraction = static_cast<float>(position - index);
    const float* x = level.data() + static_cast<int>(index);
    return level.cubic ? interpolate_cubic(x[0], x[1], x[2], x[3], fraction) : interpolate_linear(x[0], x[1], fraction);
}

/// Reads anywhere, where the kernels read only inside the level.
float read_checked(const Grain& grain, double position) {
    const MonoSample& level = *grain.level;
    if (!goes_round(grain))
        return read_level(level, position, grain.boundary_mode == BoundaryMode::SILENCE ? level.read_limit : -1.0);

    position = round_the_loop(position, grain);
    if (grain.boundary_mode == BoundaryMode::REFLECT)
        return read_level(level, folded(position, grain), loop_end(grain));
    if (position < level.crossfade_start())
        return read_level(level, position, level.read_limit);
    // Towards the end of a round the positions before its start come in, so that the seam is where they left off.
    const auto incoming = static_cast<float>((position - level.crossfade_start()) / level.crossfade_length);
    return (1.0f - incoming) * read_level(level, position, level.read_limit) +
           incoming * read_level(level, position - level.loop_length, level.read_limit);
}

/// How many of the next `n` samples, `increment` apart from `position` on, lie before `end`, or up to and at it. Most
/// flanks lie wholly before it, which needs no division.
int steps_before(double position, double end, double increment, int n) {
    if (position >= end)
        return 0;
    if (increment <= 0.0 || position + (n - 1) * increment < end)
        return n;
    return static_cast<int>(std::min(std::ceil((end - position) / increment), static_cast<double>(n)));
}

int steps_up_to(double position, double last, double increment, int n) {
    if (position > last)
        return 0;
    if (increment <= 0.0 || position + (n - 1) * increment <= last)
        return n;
    return static_cast<int>(std::min(std::floor((last - position) / increment) + 1.0, static_cast<double>(n)));
}

/// A stretch of a flank over which a grain reads nothing, or reads one way through its level without a seam or a
/// turn. The runs of a looping grain end where it goes round, fades or turns.
struct Run {
    int length = 0;
    bool is_silent = false;
    /// At the run's first sample, and the step per sample: negative backwards.
    double position = 0.0;
    double step = 0.0;
    /// In a loop's crossfade, the share of this read at the first sample, and its step. The rest reads one round
    /// earlier.
    bool fades = false;
    double fade = 1.0;
    double fade_step = 0.0;
};

/// Steps larger than this go through the checked read, where fixed positions would overflow.
constexpr double MOST_VECTOR_STEP = 0x1p20;
/// The kernels' fixed positions lie this close to the doubles that they come from, so a run whose reads stay this far
/// inside the level reads only inside it.
constexpr double POSITION_MARGIN = 0x1p-16;

/// The run that starts at `position`, within the next `n` samples. One of no length is read through the checked read.
Run next_run(const Grain& grain, double position, int n) {
    const double increment = grain.position_increment;
    const MonoSample& level = *grain.level;
    if (!(increment >= 0.0 && increment < MOST_VECTOR_STEP))
        return {};
    if (!goes_round(grain)) {
        const double end = level.read_limit + 1.0;
        if (grain.boundary_mode != BoundaryMode::SILENCE || position >= end)
            return {.length = n, .is_silent = true};
        if (position < 0.0)
            return {.length = steps_before(position, 0.0, increment, n), .is_silent = true};
        return {.length = steps_before(position, end, increment, n), .position = position, .step = increment};
    }

    // Before the level the reads go round from the loop's far end, and from the level's start on they do not.
    if (position < 0.0)
        n = steps_before(position, 0.0, increment, n);
    position = round_the_loop(position, grain);
    if (grain.boundary_mode == BoundaryMode::REFLECT) {
        const double last = loop_end(grain);
        if (position <= last)
            return {.length = steps_up_to(position, last, increment, n), .position = position, .step = increment};
        const double turned_back = loop_start(grain) + loop_period(grain);
        return {.length = steps_before(position, turned_back, increment, n),
                .position = 2.0 * last - position,
                .step = -increment};
    }
    if (position < level.crossfade_start())
        return {.length = steps_before(position, level.crossfade_start(), increment, n),
                .position = position,
                .step = increment};
    return {.length = steps_before(position, level.loop_end(), increment, n),
            .position = position,
            .step = increment,
            .fades = true,
            .fade = 1.0 - (position - level.crossfade_start()) / level.crossfade_length,
            .fade_step = -increment / level.crossfade_length};
}

/// Shortens a run until all its reads, and those one round earlier where it fades, lie inside the level.
void keep_inside(Run& run, const MonoSample& level) {
    const double low = POSITION_MARGIN, high = level.read_limit + 1.0 - POSITION_MARGIN;
    const double earlier = run.fades ? level.loop_length : 0.0;
    const auto is_inside = [&](double position) { return position - earlier >= low && position < high; };
    if (!is_inside(run.position)) {
        run.length = 0;
        return;
    }
    while (run.length > 0 && !is_inside(run.position + (run.length - 1) * run.step))
        --run.length;
}

bool is_playing(const Grain& grain) {
    return grain.phase < Grain::WINDOW_END && (goes_round(grain) || grain.position < grain.level->read_limit + 1.0);
}

} // namespace

GrainList::GrainList(int max_grains, InstructionSet instructions, GrainReads how_to_read)
    : capacity(max_grains), kernel(instructions == InstructionSet::AVX2 ? mix_span_avx2 : mix_span_sse2),
      reads(how_to_read) {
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
        grain.position = round_the_loop(grain.position, grain);
}

void GrainList::mix_flank(const Grain& grain, const Flank& flank, float* left, float* right) const {
    const double increment = grain.position_increment;
    const auto position_at = [&](int sample) { return grain.position + (sample + 1) * increment; };
    const auto window_at = [&](int sample) { return static_cast<float>(flank.at_sample_0 + sample * flank.slope); };
    const MonoSample& level = *grain.level;

    for (int sample = flank.begin; sample < flank.end;) {
        Run run;
        if (reads == GrainReads::VECTORS) {
            run = next_run(grain, position_at(sample), flank.end - sample);
            if (!run.is_silent)
                keep_inside(run, level);
        }
        if (run.length == 0) {
            const float value = read_checked(grain, position_at(sample)) * window_at(sample);
            left[sample] += value * grain.gain.left;
            right[sample] += value * grain.gain.right;
            ++sample;
            continue;
        }

        if (!run.is_silent) {
            GrainSpan span{.samples = level.data(),
                           .cubic = level.cubic,
                           .position = GrainSpan::to_fixed(run.position),
                           .position_increment = GrainSpan::to_fixed(run.step),
                           .window = window_at(sample),
                           .window_increment = static_cast<float>(flank.slope),
                           .fade = static_cast<float>(run.fade),
                           .fade_increment = static_cast<float>(run.fade_step),
                           .gain = grain.gain,
                           .left = left + sample,
                           .right = right + sample,
                           .length = run.length};
            kernel(span);
            if (run.fades) {
                // The same positions one round earlier, coming in as the others fade out.
                span.position = GrainSpan::to_fixed(run.position - level.loop_length);
                span.fade = static_cast<float>(1.0 - run.fade);
                span.fade_increment = static_cast<float>(-run.fade_step);
                kernel(span);
            }
        }
        sample += run.length;
    }
}

} // namespace zent
