/*
 * Drives JUCE's MPE synthesiser from `render`, which clears the output and lets JUCE split the
 * block at its MIDI events. Each stretch between them runs the modulation, then the voices, then
 * the subclass's hook on the mix. Pitch wheel and controller events are handed to the modulation
 * sources on their way through.
 */
#include "synth/synth.h"

#include "modulation/mod_src_provider.h"
#include "params/param_registry.h"
#include "synth/voice.h"

namespace zent {

Synth::Synth(int num_voices, std::shared_ptr<ModSrcProvider> source_provider,
             std::shared_ptr<ParamRegistry> param_registry, std::shared_ptr<const Playhead> transport)
    : voice_count(num_voices), provider(std::move(source_provider)), params(std::move(param_registry)),
      playhead(std::move(transport)) {}

void Synth::add_voice(std::unique_ptr<Voice> voice) {
    jassert(std::ssize(voices_by_index) < voice_count);
    // The index is the voice's place in the list, so it is taken before the push: the first voice
    // gets 0.
    voice->index = static_cast<int>(voices_by_index.size());
    voices_by_index.push_back(voice.get());
    addVoice(voice.release());
}

void Synth::set_sample_rate(double rate) {
    if (rate == last_sample_rate)
        return;
    last_sample_rate = rate;

    // MPESynthesiser's own setter takes the voice lock and then the instrument's, where a note takes them the other
    // way.
    juce::MPESynthesiserBase::setCurrentPlaybackSampleRate(rate);
    // Without a tail, so that no voice goes on sounding while the rates below change one by one.
    turnOffAllVoices(false);
    sample_rate_changed(rate);
    provider->set_sample_rate(rate);
    for (auto* voice : voices_by_index) {
        voice->amp_env.sample_rate = rate;
        voice->set_sample_rate(rate);
    }
}

void Synth::render(StereoBuffer& out, const juce::MidiBuffer& midi, int n) {
    if (n <= 0)
        return;
    jassert(n <= MAX_BLOCK_SIZE);

    out.clear(n);
    before_render(n);
    juce::AudioBuffer<float> buffer(out.channels.data(), 2, n);
    renderNextBlock(buffer, midi, 0, n);
}

void Synth::reset() {
    turnOffAllVoices(false);
}

void Synth::request_voice_resets() {
    for (auto* voice : voices_by_index)
        voice->request_reset();
}

bool Synth::is_voice_sounding(int voice_index) const {
    return voices_by_index[static_cast<size_t>(voice_index)]->is_sounding();
}

float Synth::get_pitch_bend(int midi_channel) const {
    // The master's bend is the pitch wheel and has its own getter, so as a note bend it counts as
    // none.
    return midi_channel == MASTER_CHANNEL ? 0.0f : pitch_bends[static_cast<size_t>(midi_channel)];
}

void Synth::handleMidiEvent(const juce::MidiMessage& message) {
    if (message.isPitchWheel()) {
        constexpr float CENTRE = 8192.0f;
        // The wheel runs from 0 to 16383: 0 gives -1, 8192 gives 0, 12288 gives 0.5 and 16383 just
        // under 1.
        const float bend =
            std::clamp((static_cast<float>(message.getPitchWheelValue()) - CENTRE) / CENTRE, -1.0f, 1.0f);
        pitch_bends[static_cast<size_t>(message.getChannel())] = bend;
        if (message.getChannel() == MASTER_CHANNEL)
            provider->on_pitch_wheel(bend);
    }
    juce::MPESynthesiser::handleMidiEvent(message);
}

void Synth::handleController(int midi_channel, int controller, int value) {
    provider->on_controller(midi_channel, controller, value);
}

void Synth::renderNextSubBlock(juce::AudioBuffer<float>& buffer, int start, int n) {
    // The sources move first and the parameters after them, so that the voices below play with
    // this stretch's modulation.
    provider->process_block(n);
    params->tick_modulation(n);

    before_voices(n);
    juce::MPESynthesiser::renderNextSubBlock(buffer, start, n);
    // A view from `start` on, so that the hook counts its samples from 0.
    StereoBuffer out(buffer.getWritePointer(0, start), buffer.getWritePointer(1, start), n);
    after_voices(out, n);

    provider->end_block(n);
}

} // namespace zent
