#pragma once

#include "core/receiver.h"

#include <functional>

namespace zent {

class LabeledSlider;
class TextLabel;

using ValueToText = std::function<juce::String(float real_value)>;

/// Lets `label` show the slider's set value while the slider is dragged, and the resting text from the release on. The
/// link ends with `owner`. With any null pointer, no link is made. Message thread.
void link_label_to_value(Receiver* owner, LabeledSlider* slider, TextLabel* label, const juce::String& resting_text,
                         ValueToText value_to_text);

/// The same, but the resting text is asked for at each release.
void link_label_to_value_fn(Receiver* owner, LabeledSlider* slider, TextLabel* label,
                            std::function<juce::String()> resting_text, ValueToText value_to_text);

/// The same for the slider's own label, with `default_value_text`.
void link_label_to_value_default(Receiver* owner, LabeledSlider* slider, const juce::String& resting_text);

/// The value with as many decimals as the slider's parameter has, or with one while it is unbound.
juce::String default_value_text(const LabeledSlider& slider, float real_value);

} // namespace zent
