/*
 * Opens two editors in turn on one processor whose settings file was damaged beforehand, and
 * expects the notice with the file's path in the first and an empty strip in the second.
 */
#include "screens/editor/tarvo_ui.h"
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/uikit/test_window.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace zent {
namespace {

/// The file is damaged before the processor opens it.
struct DamagedSettingsFile : FreshHome {
    DamagedSettingsFile() {
        // The byte 0xff occurs in no valid UTF-8 text. It is written as raw data, so no text
        // conversion can alter it.
        const std::string text = "<PROPERTIES><VALUE name=\"A\" val=\"\xff\"/></PROPERTIES>";
        settings_file().getParentDirectory().createDirectory();
        settings_file().replaceWithData(text.data(), text.size());
    }
};

// Bases are built in the order listed, so the damaged file must come before the rig that creates
// the processor.
struct EditorOnDamagedSettings : DamagedSettingsFile, ProcessorRig {
    EditorOnDamagedSettings() : ProcessorRig(48000.0, 256, make_tarvo_ui) {
        processor.settings->setValue(DISABLE_OPEN_GL, true);
    }

    /// What the message strip of a newly opened editor shows.
    juce::String shown_on_opening() {
        std::unique_ptr<TarvoUi> ui(static_cast<TarvoUi*>(processor.createEditorIfNeeded()));
        const TestWindow window(*ui);
        pump_messages();
        const auto* strip = dynamic_cast<juce::Label*>(ui->kit.find("user_message"));
        const auto text = strip != nullptr ? strip->getText() : "no message strip";
        // Makes the processor forget this editor, so that the next call creates a new one instead
        // of returning a deleted one.
        processor.editorBeingDeleted(ui.get());
        return text;
    }
};

TEST(DamagedSettingsNotice, TheFirstEditorSaysOnceThatTheFileIsDamagedAndNamesIt) {
    EditorOnDamagedSettings rig;
    const auto first = rig.shown_on_opening();
    EXPECT_TRUE(first.startsWith("The settings file is damaged")) << first;
    EXPECT_TRUE(first.endsWith(settings_file().getFullPathName())) << first;
    EXPECT_EQ(rig.shown_on_opening(), "");
}

} // namespace
} // namespace zent
