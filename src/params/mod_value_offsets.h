#pragma once

#include "core/locked_shared_ptr.h"
#include "params/float_value.h"

#include <atomic>
#include <memory>
#include <vector>

namespace zent {

/// All that a parameter knows of a modulation source. Both are called on the audio thread.
class IModValueSource {
public:
    virtual ~IModValueSource() = default;

    virtual float global_value() const = 0;
    virtual float value_for_voice(int voice_index) const = 0;
};

/// The modulations of one parameter: its offset is the sum of each source's value times its depth.
/// Filled on the message thread, and constant once it has been handed to ModValueOffsets.
class ModValueOffsetComputer {
public:
    void add(std::shared_ptr<const IModValueSource> source, std::shared_ptr<const FloatValue> depth);
    int size() const { return static_cast<int>(terms.size()); }

    float global_offset() const;
    float offset_for_voice(int voice_index) const;

private:
    struct Term {
        std::shared_ptr<const IModValueSource> source;
        std::shared_ptr<const FloatValue> depth;
    };

    std::vector<Term> terms;
};

/// What modulation adds to one parameter's normalised value, globally and for each voice.
class ModValueOffsets {
public:
    explicit ModValueOffsets(int num_voices);

    /// Replaces the modulations, from the next refresh on. Message thread.
    void set_computer(const std::shared_ptr<ModValueOffsetComputer>& new_computer);

    /// Whether the latest computer has a source, adopted yet or not. Any thread.
    bool is_modulated() const { return has_sources.load(std::memory_order_relaxed); }

    /// Any thread.
    float get_global_offset() const { return global_offset.load(std::memory_order_relaxed); }

    /// 0 for an index that is no voice's. Any thread.
    float get_voice_offset(int voice_index) const {
        return is_voice(voice_index) ? voice_offsets[static_cast<size_t>(voice_index)].load(std::memory_order_relaxed)
                                     : 0.0f;
    }

    /// Audio thread.
    void update_global_offset();
    void update_voice_offset(int voice_index);

    /// Lets go of the sources, which may in turn own this parameter. Only once no refresh can reach it any more.
    void release_sources();

private:
    bool is_voice(int index) const { return static_cast<size_t>(index) < voice_offsets.size(); }

    std::vector<std::atomic<float>> voice_offsets;
    std::atomic<float> global_offset{0.0f};
    std::atomic<bool> has_sources{false};
    LockedSharedPtr<ModValueOffsetComputer> computer;
};

} // namespace zent
