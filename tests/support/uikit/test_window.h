#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// Keys and buttons for the functions of `TestWindow`; combine them with `|`.
inline constexpr int SHIFT_KEY = juce::ModifierKeys::shiftModifier;
inline constexpr int CTRL_KEY = juce::ModifierKeys::ctrlModifier;
inline constexpr int ALT_KEY = juce::ModifierKeys::altModifier;
inline constexpr int RIGHT_BUTTON = juce::ModifierKeys::rightButtonModifier;

/// A place on a component: its centre, or a point in its own coordinates.
struct Spot {
    Spot(juce::Component& on) : Spot(on, on.getLocalBounds().getCentre()) {}
    Spot(juce::Component& on, juce::Point<int> at) : component(on), point(at) {}

    juce::Component& component;
    juce::Point<int> point;
};

/// A window that is never seen, with a mouse and a keyboard for the test to work. Events take JUCE's whole path, so
/// they hit whatever is on top at a spot, and hovering, focus, listeners and item drags behave as they do for a user.
///
/// It needs a display, but hears nothing from it. Switch OpenGL off in what it holds. One at a time; message thread.
class TestWindow : private juce::Component {
public:
    /// The window follows the content's size. Either may die first.
    explicit TestWindow(juce::Component& content);
    ~TestWindow() override;

    /// Hovers or, while a button is down, drags.
    void move_to(Spot spot);
    void move_by(juce::Point<int> distance);

    /// Moves the pointer out of the window.
    void leave();

    /// Presses the left button, unless `modifiers` has `RIGHT_BUTTON`. The keys stay down until the release.
    void press(Spot spot, int modifiers = 0);
    void release();

    void click(Spot spot, int modifiers = 0);
    void right_click(Spot spot) { click(spot, RIGHT_BUTTON); }
    void double_click(Spot spot);
    void drag(Spot from, juce::Point<int> distance, int modifiers = 0);

    /// If the widget at `from` starts an item drag, this drops the item.
    void drag_and_drop(Spot from, Spot to, int modifiers = 0);

    void wheel(Spot spot, float delta_y, int modifiers = 0);

    /// Files from outside go to the innermost interested target at the spot. The drop delivers pending messages.
    void hover_files(Spot spot, const juce::StringArray& paths);
    void drop_files(Spot spot, const juce::StringArray& paths);
    void cancel_file_drag();

    /// Starts an item drag with this description from `source`, which lies in a `juce::DragAndDropContainer` and gets
    /// no press itself. Go on with `move_to` and `release`.
    void start_item_drag(juce::Component& source, const juce::var& description);

    /// To the component that has the focus. Both deliver pending messages.
    void type(const juce::String& text);
    void press_key(int key_code);

    /// Everything that has asked to be repainted since the last call, in the content's coordinates.
    juce::RectangleList<int> take_repaints();

private:
    class Peer;

    juce::ComponentPeer* createNewPeer(int style_flags, void*) override;
    void childBoundsChanged(juce::Component* child) override;

    juce::Point<int> position_of(Spot spot) const;
    void send(juce::Point<int> position, juce::ModifierKeys modifiers);

    /// Lends a native handle, which JUCE wants for cursors and accessibility.
    juce::Component hidden_window;

    juce::Point<int> pointer;
    juce::ModifierKeys held;
    juce::StringArray hovering_files;
    juce::RectangleList<int> repaints;
};

} // namespace zent
