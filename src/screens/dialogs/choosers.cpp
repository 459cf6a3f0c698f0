/*
 * Opens a file chooser and passes the chosen file to a callback that popups guards with its owner.
 * An answer function, if set, replaces the chooser and delivers before choose returns.
 */
#include "screens/dialogs/choosers.h"

#include "widgets/popups.h"

namespace zent {

void Choosers::choose(const Request& request, Receiver& owner, Callback on_chosen) {
    if (is_open)
        return;

    auto deliver = popups.guard(owner, [on_chosen = std::move(on_chosen)](const juce::File& file) {
        if (file != juce::File())
            on_chosen(file);
    });
    if (answer != nullptr)
        return deliver(answer(request));

    // A chooser that is deleted never calls back, and it is deleted before this object is.
    is_open = true;
    auto& chooser = popups.keep(std::make_unique<juce::FileChooser>(request.title, request.start, request.wildcard));
    chooser.launchAsync(request.flags, [this, deliver](const juce::FileChooser& finished) mutable {
        // Read before popups.close lets go of the chooser.
        const auto file = finished.getResult();
        // Cleared before the delivery, so that the callback can open the next chooser.
        is_open = false;
        popups.close(&finished);
        deliver(file);
    });
}

void Choosers::choose_folder(const juce::String& title, const juce::File& start, Receiver& owner, Callback on_chosen) {
    using Browser = juce::FileBrowserComponent;
    choose({title, start, "*", Browser::openMode | Browser::canSelectDirectories}, owner, std::move(on_chosen));
}

} // namespace zent
