#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "core/locked_shared_ptr.h"
#include "core/receiver.h"
#include "modulation/mod_src.h"

namespace zent {

/// The list of live modulation sources. The message thread changes it; the audio thread passes each event to every
/// source of the newest list that it can have without waiting, in the order in which they were added.
class ModSrcProvider : public Receiver {
public:
    using Sources = std::vector<std::shared_ptr<IModSrc>>;

    ModSrcProvider();
    ~ModSrcProvider() override;

    /// Gives the source the clock and the sample rate, and appends it. Message thread.
    void add_mod_src(std::shared_ptr<IModSrc> source);

    /// Retires and drops the first source with this uuid. Message thread.
    void remove_mod_src(const juce::String& uuid);

    /// Retires and drops every source, and ends the provider's connections. Message thread.
    void shut_down();

    /// The first source with this uuid, or null. Message thread.
    std::shared_ptr<IModSrc> find_mod_src(const juce::String& uuid) const;

    /// The newest list. Message thread.
    Sources get_sources() const { return *sources.get(); }

    /// Reaches every source, also those added later. Any thread, while nothing renders.
    void set_sample_rate(double new_rate);

    // Audio thread.
    void on_note_on(ModVoice& voice) { dispatch(&IModSrc::on_note_on, voice); }
    void on_note_off(ModVoice& voice) { dispatch(&IModSrc::on_note_off, voice); }
    void on_voice_reset(ModVoice& voice) { dispatch(&IModSrc::on_voice_reset, voice); }
    void on_pressure(ModVoice& voice) { dispatch(&IModSrc::on_pressure, voice); }
    void on_pitchbend(ModVoice& voice) { dispatch(&IModSrc::on_pitchbend, voice); }
    void on_timbre(ModVoice& voice) { dispatch(&IModSrc::on_timbre, voice); }
    void on_key_state(ModVoice& voice) { dispatch(&IModSrc::on_key_state, voice); }
    void on_controller(int channel, int number, int value) {
        dispatch(&IModSrc::on_controller, channel, number, value);
    }
    void on_pitch_wheel(float value) { dispatch(&IModSrc::on_pitch_wheel, value); }
    void process_block(int num_samples) { dispatch(&IModSrc::process_block, num_samples); }
    void begin_voice_block(ModVoice& voice, int num_samples) {
        dispatch(&IModSrc::begin_voice_block, voice, num_samples);
    }
    void end_voice_block(ModVoice& voice, int num_samples) { dispatch(&IModSrc::end_voice_block, voice, num_samples); }
    void end_block(int num_samples) {
        dispatch(&IModSrc::end_block, num_samples);
        sample_counter += num_samples;
    }

    SampleClock sample_counter{0};

private:
    template <typename Event, typename... Args>
    void dispatch(Event event, Args&... args) {
        const auto snapshot = sources.poll();
        for (const auto& source : *snapshot)
            ((*source).*event)(args...);
    }

    LockedSharedPtr<const Sources> sources;

    /// Keeps a source that is being added from missing a rate that the host sets on another thread.
    std::mutex rate_mutex;
    double sample_rate = -1.0;
};

} // namespace zent
