#pragma once

#include "state/state_listener.h"
#include "synth/synth.h"

namespace zent {

/// Ends the sounding notes before a load, so that none plays on with half of the old patch.
class VoiceResetOnLoad final : public StateListener {
public:
    explicit VoiceResetOnLoad(Synth& synth) : synth(synth) {}

    void on_load_begin() override { synth.request_voice_resets(); }

private:
    Synth& synth;
};

} // namespace zent
