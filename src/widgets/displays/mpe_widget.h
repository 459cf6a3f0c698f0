#pragma once

#include "uikit/layout/layoutable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>

namespace zent {

class NoteTable;

/// One note of the `MPEWidget`: a disc for its velocity and a ring for its pressure, or a dashed ring while only the
/// pedal holds it.
class NoteComponent : public juce::Component {
public:
    explicit NoteComponent(juce::Colour colour);

    /// Centres it on a point of its parent. Repaints only if anything has changed.
    void show(const juce::MPENote& new_note, juce::Point<float> new_position, float parent_height);

    juce::Point<float> get_position() const { return position; }

    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<float> circle_of(juce::MPEValue value) const;

    const juce::Colour colour;
    juce::MPENote note;
    juce::Point<float> position;
};

/// The held notes on a sketch of all 128 keys: pitch runs across, and the MPE timbre upwards. Message thread.
class MPEWidget : public juce::Component, public Layoutable, public juce::Timer, public juce::TooltipClient {
public:
    /// It polls the table, of which it must be the only reader.
    MPEWidget(UiOwner& owner, NoteTable& notes);

    void paint(juce::Graphics& g) override;
    void timerCallback() override;
    juce::String getTooltip() override { return get_tooltip(); }

    NamedColour black_key_clr{"shade5"};
    NamedColour oct_line_clr{"shade3"};
    NamedColour text_clr{"shade7"};
    NamedColour note_clr{"shade5"};
    float c3_size = 0.25f; ///< The height of the label, as a share of the widget's.

private:
    juce::Point<float> position_of(const juce::MPENote& note) const;

    NoteTable& notes;
    std::map<juce::uint16, NoteComponent> note_components; ///< By the note's id.
};

} // namespace zent
