#pragma once

#include "decomposition/decomposition_job.h"

namespace zent {

class LaneSrcStateManager;
class ZentUndoManager;

/// Brings audio files into the lanes, decomposed or whole. Message thread.
class AudioIntake {
public:
    /// `tell_user` shows a text in the editor: what the user is to know of a recording beyond what it gives.
    AudioIntake(LaneSrcStateManager& lane_manager, ZentUndoManager& undo_manager, const Logging& owner,
                std::function<void(const juce::String&)> tell_user);

    /// Abandons a running job, also if someone else still holds it.
    ~AudioIntake();

    /// Returns at once, with null unless the file exists. A job that is still running is cancelled.
    std::shared_ptr<DecompositionJob> decompose(const juce::File& file);

    void import_into_lane(int lane, const juce::File& file);

private:
    void on_job_ended(DecompositionJob::Outcome outcome, const LaneSources& sources, const juce::String& remark);
    void apply_decomposition_result(const LaneSources& sources);

    LaneSrcStateManager& lane_manager;
    ZentUndoManager& undo_manager;
    Logging log;
    std::function<void(const juce::String&)> tell_user;
    std::shared_ptr<DecompositionJob> job;
};

} // namespace zent
