/*
 * Creates the model, releases lifecycle_lock once it is built, and takes the lock again in the
 * destructor before asking the model to stop.
 */
#include "processor/tarvo_processor.h"

#include "processor/tarvo_model.h"

namespace zent {

TarvoProcessor::TarvoProcessor(EditorMaker make_editor) : make_editor(std::move(make_editor)) {
    write("TarvoProcessor::ctor ... ");
    model = std::make_shared<TarvoModel>(*this);
    lifecycle_lock.reset();
}

TarvoProcessor::~TarvoProcessor() {
    lifecycle_lock.emplace();
    model->request_stop();
}

std::shared_ptr<Model> TarvoProcessor::get_model() {
    return model;
}

juce::AudioProcessorEditor* TarvoProcessor::create_ui() {
    // Ownership of the editor passes to the caller.
    return make_editor ? make_editor(*this).release() : nullptr;
}

} // namespace zent
