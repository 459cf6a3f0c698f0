/*
 * Opens an editor on the rig's processor, works it as a user would and reads back what it shows,
 * logs and changes. Both constructors pass through the `Closed` one, and the default one then
 * opens the editor. `click` and `expect_one_step` deliver pending messages before they return, so
 * a test can look at the outcome directly.
 */
#include "support/screens/editor_rig.h"

#include "support/uikit/pixels.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

namespace zent {

EditorRig::EditorRig() : EditorRig(Closed{}) {
    open();
}

EditorRig::EditorRig(Closed) : ProcessorRig(48000.0, 256, make_tarvo_ui) {
    // Must be set before `open`, so that the editor finds it when it is made.
    processor.settings->setValue(DISABLE_OPEN_GL, true);
}

EditorRig::~EditorRig() {
    close();
    // Messages left over from closing are delivered while the processor still exists.
    pump_messages();
}

void EditorRig::open() {
    close();
    // JUCE hands back the active editor if there is one, so the old one must be closed first. The
    // rig owns the result.
    ui.reset(static_cast<TarvoUi*>(processor.createEditorIfNeeded()));
    test_window.emplace(*ui);
    pump_messages();
}

void EditorRig::close() {
    // The processor must forget the editor before it is deleted, and the window goes last because
    // it was made around the editor. A second call does nothing.
    if (ui != nullptr)
        processor.editorBeingDeleted(ui.get());
    ui.reset();
    test_window.reset();
}

void EditorRig::click(const juce::String& id, int modifiers) {
    EXPECT_TRUE(find(id).isShowing()) << id << " is out of sight";
    window().click(find(id), modifiers);
    pump_messages();
}

void EditorRig::expect_one_step(const juce::String& name, const std::function<void()>& action) {
    SCOPED_TRACE(name);
    const auto before = snapshot();
    action();
    pump_messages();
    // An action that changes nothing fails here. One that makes two undo steps fails after the
    // single undo, as part of its change remains.
    EXPECT_FALSE(snapshot().isEquivalentTo(before));
    EXPECT_EQ(undo_manager.getUndoDescription(), name);
    undo_manager.undo();
    pump_messages();
    EXPECT_TRUE(snapshot().isEquivalentTo(before));
    undo_manager.redo();
    pump_messages();
}

void EditorRig::tick(int count) {
    while (--count >= 0)
        for (const auto& each : ui->screens)
            each->on_timer();
}

juce::Image EditorRig::picture() {
    // The qualifier is needed: the inherited `snapshot`, which copies the state tree, hides the
    // free function.
    return zent::snapshot(*ui);
}

void EditorRig::save_picture(const juce::String& name) {
    const auto folder = juce::SystemStats::getEnvironmentVariable("TARVO_PICTURES", {});
    if (folder.isEmpty())
        return;

    // A relative folder counts from the working directory; an absolute one is taken as it is.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(folder).getChildFile(name + ".png");
    juce::MemoryOutputStream png;
    EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(picture().convertedToFormat(juce::Image::RGB), png) &&
                file.create() && file.replaceWithData(png.getData(), png.getDataSize()));
}

juce::String EditorRig::logged() const {
    // `log_start` is read after the base classes are built, so what the processor logs while it is
    // constructed is left out.
    return LogFile::location().loadFileAsString().substring(log_start);
}

juce::String EditorRig::ui_errors() const {
    juce::String errors;
    for (const auto& line : juce::StringArray::fromLines(logged()))
        for (const auto* pattern : {"*while parsing dynamic layout*", "*uikit * failed*", "*UixSet failed*"})
            if (line.matchesWildcard(pattern, false))
                errors << line << '\n';
    return errors;
}

// Searches depth first: a child, then all below it, then its next sibling. `parent` itself is not
// tested, and children that are not Layoutable are still searched through.
juce::Component* EditorRig::find_below(juce::Component& parent, const juce::String& id) {
    for (auto* child : parent.getChildren()) {
        if (const auto* layoutable = dynamic_cast<Layoutable*>(child); layoutable != nullptr && layoutable->id == id)
            return child;
        if (auto* found = find_below(*child, id))
            return found;
    }
    return nullptr;
}

} // namespace zent
