#pragma once

#include "modulation/linear_curve.h"
#include "modulation/mod_src.h"
#include "modulation/sources/source_params.h"

namespace zent {

/// A source whose value is something the player does, seen through a mapping curve and scaled by an amount.
class MappedModSrc : public IModSrc {
public:
    MappedModSrc(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
        : IModSrc(uuid, synth), amount(synth, tree), curve(with_mapping_curve(tree)) {}

    void retire() override { curve.unlink_all(); }
    bool is_bipolar() const override { return false; }

protected:
    float map(float raw) const { return is_bipolar() ? curve.map_bipolar(raw) : curve.map_unipolar(raw); }

    SourceAmount amount;

private:
    LinearCurve curve;
};

/// A 7-bit MIDI value as 0..1. The division is exact enough to land on the curve's entry of that number, which a
/// multiplication by the reciprocal is not.
inline float midi_value_to01(int value) {
    return static_cast<float>(value) / 127.0f;
}

} // namespace zent
