#pragma once

#include "screens/editor/tarvo_ui.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/uikit/test_window.h"

#include <optional>

namespace zent {

/// The real editor on a real processor, in a home folder of its own, drawn in software in a `TestWindow`.
class EditorRig : public FreshHome, public ProcessorRig {
public:
    /// For a test that prepares the model or the settings first, and then calls `open`.
    struct Closed {};

    EditorRig();
    explicit EditorRig(Closed);
    ~EditorRig();

    /// `close` does what a host does, and delivers no messages. `open` closes an editor that is open.
    void open();
    void close();

    TarvoUi& editor() { return *ui; }
    TestWindow& window() { return *test_window; }

    /// A widget of the editor's own kit or, with `parent`, the first one with the id inside a page or strip item.
    /// Throws, and so fails the test, unless it is a `T`.
    template <typename T = juce::Component>
    T& find(const juce::String& id, juce::Component* parent = nullptr) {
        if (auto* found = dynamic_cast<T*>(parent != nullptr ? find_below(*parent, id) : ui->kit.find(id)))
            return *found;
        throw std::runtime_error("no such widget: " + id.toStdString());
    }

    template <typename T>
    T& screen() {
        if (auto* found = ui->screens.get<T>())
            return *found;
        throw std::runtime_error("no such screen");
    }

    /// Clicks the centre of a widget, which must be showing, and delivers the messages that follow.
    void click(const juce::String& id, int modifiers = 0);

    /// Runs the action, and checks that one undo step of that name takes all of it back. It is redone afterwards.
    void expect_one_step(const juce::String& name, const std::function<void()>& action);

    /// What a label shows.
    juce::String text_of(const juce::String& id) { return find<juce::Label>(id).getText(); }

    /// Runs the screens' timer hooks now, as often as asked.
    void tick(int count = 1);

    /// The whole editor as it looks now.
    juce::Image picture();

    /// Writes `picture` as a PNG file into the folder that TARVO_PICTURES names, if that variable is set.
    void save_picture(const juce::String& name);

    /// What has been logged since the rig was made.
    juce::String logged() const;

    /// The lines of `logged` that report a layout error or a failed lookup.
    juce::String ui_errors() const;

private:
    static juce::Component* find_below(juce::Component& parent, const juce::String& id);

    const int log_start = LogFile::location().loadFileAsString().length();
    std::unique_ptr<TarvoUi> ui;
    std::optional<TestWindow> test_window;
};

} // namespace zent
