#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace zent {

class Popups;
struct Receiver;

/// The file choosers of one editor. They return at once, one is open at a time, and they close with the editor.
/// Message thread.
class Choosers {
public:
    struct Request {
        juce::String title;
        juce::File start;
        juce::String wildcard;
        int flags; ///< Of `juce::FileBrowserComponent`.
    };

    /// Not called if the user cancels, or once its owner has died.
    using Callback = std::function<void(const juce::File&)>;

    explicit Choosers(Popups& editor_popups) : popups(editor_popups) {}

    /// Does nothing while another chooser is open.
    void choose(const Request& request, Receiver& owner, Callback on_chosen);
    void choose_folder(const juce::String& title, const juce::File& start, Receiver& owner, Callback on_chosen);

    /// If set, it is asked in place of the user. An empty file cancels.
    std::function<juce::File(const Request&)> answer;

private:
    Popups& popups;
    bool is_open = false;
};

} // namespace zent
