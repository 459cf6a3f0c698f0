#include "screens/editor/tarvo_ui.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/uikit/test_window.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct EditorAfterLoad : FreshHome, ProcessorRig {
    EditorAfterLoad() : ProcessorRig(48000.0, 256, make_tarvo_ui) {
        processor.settings->setValue(DISABLE_OPEN_GL, true);
    }

    /// What the message strip of a newly opened editor shows.
    juce::String shown_on_opening() {
        std::unique_ptr<TarvoUi> ui(static_cast<TarvoUi*>(processor.createEditorIfNeeded()));
        const TestWindow window(*ui);
        pump_messages();
        const auto* strip = dynamic_cast<juce::Label*>(ui->kit.find("user_message"));
        const auto text = strip != nullptr ? strip->getText() : "no message strip";
        processor.editorBeingDeleted(ui.get());
        return text;
    }
};

// A state handed over before any editor opened, by a program that decomposed a recording for the instance, says what
// the recording gives: the first editor shows it once, and no save keeps it.
TEST(StateNote, TheFirstEditorAfterTheLoadShowsItOnceAndNoSaveKeepsIt) {
    EditorAfterLoad rig;
    constexpr auto NOTE = "silent.wav is silent: its six layers stay black.";
    auto state = rig.snapshot();
    state.getChildWithName(ids::PARTS).setProperty(ids::NOTE_FOR_USER, NOTE, nullptr);
    rig.load(state);
    EXPECT_EQ(rig.shown_on_opening(), NOTE);
    EXPECT_EQ(rig.shown_on_opening(), "");
    EXPECT_FALSE(read_tree(rig.save()).getChildWithName(ids::PARTS).hasProperty(ids::NOTE_FOR_USER));

    state.getChildWithName(ids::PARTS).removeProperty(ids::NOTE_FOR_USER, nullptr);
    rig.load(state);
    EXPECT_EQ(rig.shown_on_opening(), "") << "a state without a note says nothing";
}

} // namespace
} // namespace zent
