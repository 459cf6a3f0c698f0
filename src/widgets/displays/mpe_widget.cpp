/*
 * Polls the note table about 30 times a second and mirrors it in child components, one per note
 * id. Each tick first drops the children whose notes have gone, then creates those that are new
 * and hands every held note to `show`. The children draw the notes, while the widget itself paints
 * only the static key sketch beneath them.
 */
#include "widgets/displays/mpe_widget.h"

#include "processor/note_table.h"

namespace zent {
namespace {

constexpr int POLL_MS = 33;
constexpr int NUM_KEYS = 128;
constexpr int MIDDLE_C = 60;

/// Shares of the height: what the notes leave free above and below, and the radius of a value at its maximum.
constexpr float MARGIN = 0.3f;
constexpr float FULL_RADIUS = 0.25f;

/// `MPENote` itself compares only the ids.
bool look_alike(const juce::MPENote& a, const juce::MPENote& b) {
    return a.keyState == b.keyState && a.noteOnVelocity == b.noteOnVelocity && a.pressure == b.pressure &&
           a.noteOffVelocity == b.noteOffVelocity;
}

} // namespace

NoteComponent::NoteComponent(juce::Colour note_colour) : colour(note_colour) {
    // The mouse has to reach the parent, or its tooltip would not appear while the pointer is over
    // a note.
    setInterceptsMouseClicks(false, false);
}

void NoteComponent::show(const juce::MPENote& new_note, juce::Point<float> new_position, float parent_height) {
    // The bounds take in both shapes, plus 3 pixels on each side for the strokes. With a parent 40
    // high and a centre on whole pixels, the union is 40 by 50 and the result 46 by 56.
    const auto smallest = juce::Rectangle(30.0f, 50.0f).withCentre(new_position);
    const auto square = juce::Rectangle(parent_height, parent_height).withCentre(new_position);
    setBounds(smallest.getUnion(square).getSmallestIntegerContainer().expanded(3));

    // This must run before the members are overwritten. The position counts too, since a move by a
    // fraction of a pixel can leave the integer bounds unchanged while the circle inside them
    // shifts.
    if (new_position != position || !look_alike(new_note, note))
        repaint();
    note = new_note;
    position = new_position;
}

juce::Rectangle<float> NoteComponent::circle_of(juce::MPEValue value) const {
    // The height is the component's own, including the extra border: at 106, a full value gives a
    // diameter of 53.
    const float diameter = 2.0f * FULL_RADIUS * value.asUnsignedFloat() * static_cast<float>(getHeight());
    // `position` is in the parent's coordinates, so the component's origin is subtracted to get
    // local ones.
    return juce::Rectangle(diameter, diameter).withCentre(position - getPosition().toFloat());
}

void NoteComponent::paint(juce::Graphics& g) {
    if (note.keyState == juce::MPENote::keyDown || note.keyState == juce::MPENote::keyDownAndSustained) {
        g.setColour(colour.withAlpha(juce::uint8{0x4C}));
        g.fillEllipse(circle_of(note.noteOnVelocity));
        // At zero pressure the rectangle is empty, and no ring is drawn.
        if (const auto pressure = circle_of(note.pressure); !pressure.isEmpty()) {
            g.setColour(colour);
            g.drawEllipse(pressure, 1.0f);
        }
    } else if (note.keyState == juce::MPENote::sustained) {
        constexpr float DASH_AND_GAP[] = {3.0f, 3.0f};
        juce::Path circle, dashes;
        // The key is already up in this state, so its release velocity sizes the ring.
        circle.addEllipse(circle_of(note.noteOffVelocity));
        juce::PathStrokeType(2.0f).createDashedStroke(dashes, circle, DASH_AND_GAP, 2);
        g.setColour(colour);
        g.fillPath(dashes);
    }
}

MPEWidget::MPEWidget(UiOwner& ui, NoteTable& table)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), notes(table) {
    tooltip = "This depicts the incoming MIDI / MPE notes. Edit the curve for the keytrack modifier to the left.";
    add_string_param("black_key_clr", black_key_clr);
    add_string_param("oct_line_clr", oct_line_clr);
    add_string_param("text_clr", text_clr);
    add_string_param("note_clr", note_clr);
    add_float_param("c3_size", c3_size);
    startTimer(POLL_MS);
}

juce::Point<float> MPEWidget::position_of(const juce::MPENote& note) const {
    // The bend is part of the pitch, so a bent note slides sideways between the keys. Note 60
    // without a bend lies at 60 / 128, or 0.47 of the width.
    const auto pitch = static_cast<float>(note.initialNote + note.totalPitchbendInSemitones);
    return getLocalBounds().toFloat().getRelativePoint(
        pitch / NUM_KEYS, juce::jmap(note.timbre.asUnsignedFloat(), 1.0f - MARGIN, MARGIN));
}

void MPEWidget::timerCallback() {
    const auto held = notes.read();
    // Erasing an entry destroys its component, which takes itself out of the parent as JUCE
    // components do.
    std::erase_if(note_components, [&](const auto& shown) {
        return std::ranges::find(held, shown.first, &juce::MPENote::noteID) == held.end();
    });

    for (const auto& note : held) {
        // The component is built inside the map, as it can be neither copied nor moved, and map
        // entries keep their address while others come and go. It gets the colour of this moment
        // and keeps it for as long as the note is held.
        const auto [entry, is_new] = note_components.try_emplace(note.noteID, note_clr.get());
        if (is_new)
            addAndMakeVisible(entry->second);
        entry->second.show(note, position_of(note), static_cast<float>(getHeight()));
    }
}

void MPEWidget::paint(juce::Graphics& g) {
    const auto height = static_cast<float>(getHeight());
    const float key_width = static_cast<float>(getWidth()) / NUM_KEYS;

    // On whole pixels, or the lines would differ in sharpness from key to key.
    const auto draw_line = [&](float key, float bottom, const NamedColour& colour) {
        g.setColour(colour.get());
        g.drawVerticalLine(static_cast<int>(key * key_width), 0.2f * height, bottom * height);
    };
    // Notes are centred on whole key numbers, so a black key's line lies on its number and an
    // octave line half a key before its C. At 10 pixels per key, the line for key 60 is at 595.
    // Key 0 is left out, as its line would fall at -0.5.
    for (int key = 1; key < NUM_KEYS; ++key) {
        if (juce::MidiMessage::isMidiNoteBlack(key))
            draw_line(static_cast<float>(key), 0.5f, black_key_clr);
        else if (key % 12 == 0)
            draw_line(static_cast<float>(key) - 0.5f, 0.8f, oct_line_clr);
    }

    // The label's box starts at the octave line of note 60. In a widget 100 high the font is 25
    // and the box 50 by 50, from y 45 to 95, with the text centred at its bottom.
    const float font_height = height * c3_size;
    const int side = 2 * static_cast<int>(font_height);
    g.setColour(text_clr.get());
    g.setFont(font_height);
    g.drawText("C3", static_cast<int>((MIDDLE_C - 0.5f) * key_width), static_cast<int>(0.7f * height - font_height),
               side, side, juce::Justification::centredBottom);
}

} // namespace zent
