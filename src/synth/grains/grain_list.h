#pragma once

#include "dsp/multi_mono_sample.h"
#include "dsp/pan_law.h"
#include "synth/grains/grain_kernel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace zent {

/// What a grain reads outside its level.
enum class BoundaryMode { SILENCE, REFLECT, WRAP };

/// A stretch of one sample level, played forwards under a triangular window.
struct Grain {
    static constexpr double WINDOW_START = -1.0;
    static constexpr double WINDOW_TOP = 0.0;
    static constexpr double WINDOW_END = 1.0;

    float window() const { return static_cast<float>(std::max(0.0, 1.0 - std::abs(phase))); }

    double phase = WINDOW_START;
    /// The phase's step per output sample, up to the top and after it.
    float attack_increment = 0.0f;
    float decay_increment = 0.0f;
    /// In samples of the level. A double holds the overshoot of any rate and pitch.
    double position = 0.0;
    float position_increment = 0.0f;
    /// Keeps `level` alive when the lane's source is exchanged meanwhile.
    std::shared_ptr<const MultiMonoSample> owner;
    const MonoSample* level = nullptr;
    StereoGain gain;
    BoundaryMode boundary_mode = BoundaryMode::SILENCE;
    int lane = 0;
};

/// How a list reads its grains: in vectors wherever the reads go one way without a seam, or each sample through the
/// checked read, which is slower and says what the vectors must play.
enum class GrainReads { VECTORS, CHECKED };

/// The grains of one voice, and their mixer. Audio thread; only the constructor allocates.
class GrainList {
public:
    /// Smaller window increments are raised to this, so that every grain ends.
    static constexpr float MIN_WINDOW_INCREMENT = 0x1p-23f;

    explicit GrainList(int capacity, InstructionSet instructions = best_instruction_set(),
                       GrainReads reads = GrainReads::VECTORS);

    /// Adds a grain that starts `offset` samples into the next block. A full list drops it and returns false.
    bool add_grain(Grain grain, int offset);
    /// Adds `n` samples of all grains to the two channels, then removes the finished grains.
    void render(float* left, float* right, int n);
    void remove_finished();
    void clear() { live.clear(); }

    std::span<const Grain> grains() const { return live; }
    int count() const { return static_cast<int>(live.size()); }
    bool is_full() const { return count() == capacity; }

private:
    /// One flank of a window: a straight line over the block's samples from `begin` up to `end`.
    struct Flank {
        int begin;
        int end;
        double at_sample_0;
        double slope;
    };

    void render_grain(Grain& grain, float* left, float* right, int n) const;
    void mix_flank(const Grain& grain, const Flank& flank, float* left, float* right) const;

    const int capacity;
    const GrainKernel kernel;
    const GrainReads reads;
    std::vector<Grain> live;
};

} // namespace zent
