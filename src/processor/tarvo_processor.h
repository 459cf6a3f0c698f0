#pragma once

#include "processor/crash_report.h"
#include "processor/plugin_processor.h"

#include <functional>
#include <memory>

namespace zent {

class TarvoModel;

/// The instrument's processor: it owns the one model, and knows how to have its editor made.
class TarvoProcessor : public PluginProcessor {
public:
    using EditorMaker = std::function<std::unique_ptr<juce::AudioProcessorEditor>(TarvoProcessor&)>;

    /// Without a maker the processor has no editor.
    explicit TarvoProcessor(EditorMaker make_editor = {});
    ~TarvoProcessor() override;

    std::shared_ptr<Model> get_model() override;
    TarvoModel& get_tarvo_model() { return *model; }

    bool hasEditor() const override { return make_editor != nullptr; }

private:
    juce::AudioProcessorEditor* create_ui() override;

    const EditorMaker make_editor;
    const CrashReporter crash_reporter;
    std::shared_ptr<TarvoModel> model;
};

} // namespace zent
