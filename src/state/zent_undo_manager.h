#pragma once

#include "core/log.h"
#include "core/signal.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace zent {

/// The undo history of one instance. It announces its changes and logs every named step. Message thread only.
class ZentUndoManager : public juce::UndoManager, private juce::ChangeListener, public Logging {
public:
    explicit ZentUndoManager(const Logging& instance_log, int max_units = 30000, int min_transactions = 500);
    ~ZentUndoManager() override;

    /// Starts a named step. Every change made until the next step begins belongs to it.
    void begin_transaction(const juce::String& name);

    /// Marks the end of a named edit for the reader. The step stays open, so that late changes still join it.
    void end_transaction() {}

    /// Takes back the last step, including changes that had not reached the tree yet.
    bool undo();

    /// Emitted, asynchronously, after every change of the history.
    Signal<> _on_action{"ZentUndoManager::_on_action"};
    Signal<juce::String> _on_new_transaction{"ZentUndoManager::_on_new_transaction"};

    /// Called before a step is left, so that changes which reach the tree late are recorded in the step that made them.
    std::function<void()> record_late_changes;

private:
    void finish_step();
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
};

} // namespace zent
