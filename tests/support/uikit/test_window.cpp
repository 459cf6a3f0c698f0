/*
 * Drives components with made-up mouse, wheel, key and file-drag events, handed to a JUCE peer
 * that stands for a window. Moves, presses and releases go through send, which records the pointer
 * and the held modifiers before it passes the event on, so that the next step carries on from
 * there. A gesture is therefore a press, its moves, and a release that clears the modifiers.
 * Repaint requests run the other way: the peer collects them until take_repaints empties the list.
 */
#include "support/uikit/test_window.h"

#include "support/messages.h"
#include "support/uikit/fake_pointer.h"

#include <gtest/gtest.h>

namespace zent {

namespace {

constexpr auto MOUSE = juce::MouseInputSource::InputSourceType::mouse;
constexpr int LONGER_THAN_A_DOUBLE_CLICK_MS = 2000;

/// Events have a clock of their own, far ahead of the real one, so that a slow machine changes nothing.
juce::int64 advance_clock(int step_ms = 1) {
    // Static, so the time runs on from one window to the next and never goes back between them.
    static auto now_ms = (juce::Time::getCurrentTime() + juce::RelativeTime::days(1)).toMilliseconds();
    return now_ms += step_ms;
}

} // namespace

/// Lies at the screen's origin, and always has the focus.
class TestWindow::Peer : public juce::ComponentPeer {
public:
    Peer(TestWindow& test_window, int style_flags) : ComponentPeer(test_window, style_flags), window(test_window) {}

    void* getNativeHandle() const override { return window.hidden_window.getWindowHandle(); }
    juce::Rectangle<int> getBounds() const override { return component.getLocalBounds(); }
    bool contains(juce::Point<int> position, bool) const override { return getBounds().contains(position); }
    juce::Point<float> localToGlobal(juce::Point<float> position) override { return position; }
    juce::Point<float> globalToLocal(juce::Point<float> position) override { return position; }
    // Notes the area and paints nothing; performAnyPendingRepaintsNow does nothing either.
    void repaint(const juce::Rectangle<int>& area) override { window.repaints.add(area); }
    bool isFocused() const override { return true; }
    bool isMinimised() const override { return false; }
    bool isFullScreen() const override { return false; }
    bool setAlwaysOnTop(bool) override { return true; }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    juce::StringArray getAvailableRenderingEngines() override { return {}; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>&, bool) override {}
    void setMinimised(bool) override {}
    void setFullScreen(bool) override {}
    void setIcon(const juce::Image&) override {}
    void setAlpha(float) override {}
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    void grabFocus() override {}
    void performAnyPendingRepaintsNow() override {}
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    TestWindow& window;
};

TestWindow::TestWindow(juce::Component& content) {
    hidden_window.setSize(1, 1);
    hidden_window.addToDesktop(juce::ComponentPeer::windowIsTemporary);

    // A menu closes by itself while the process is in the background.
    hidden_window.getPeer()->toFront(true);

    addAndMakeVisible(content);
    // Adding a child reports no change of bounds, so the first size is taken by hand, before the
    // peer exists.
    childBoundsChanged(&content);
    setVisible(true);
    addToDesktop(0);
    leave();
}

TestWindow::~TestWindow() {
    release();
    leave();
    stop_faking_pointer();
    removeAllChildren();
    // The peer uses hidden_window and repaints, so it has to go here, while they still exist, and
    // after the last events, which need it.
    removeFromDesktop();
}

juce::ComponentPeer* TestWindow::createNewPeer(int style_flags, void*) {
    return new Peer(*this, style_flags);
}

void TestWindow::childBoundsChanged(juce::Component* child) {
    setSize(child->getRight(), child->getBottom());
}

juce::Point<int> TestWindow::position_of(Spot spot) const {
    EXPECT_TRUE(spot.component.isShowing() && !spot.component.getBounds().isEmpty())
        << "no user could reach '" << spot.component.getName() << "'";
    return getLocalPoint(&spot.component, spot.point);
}

void TestWindow::send(juce::Point<int> position, juce::ModifierKeys modifiers) {
    pointer = position;
    held = juce::ModifierKeys::currentModifiers = modifiers;
    fake_pointer(position, modifiers);
    getPeer()->handleMouseEvent(MOUSE, position.toFloat(), modifiers, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, advance_clock());
}

void TestWindow::move_to(Spot spot) {
    send(position_of(spot), held);
}

void TestWindow::move_by(juce::Point<int> distance) {
    send(pointer + distance, held);
}

void TestWindow::leave() {
    send({-100, -100}, held);
}

void TestWindow::press(Spot spot, int modifiers) {
    const juce::ModifierKeys keys(modifiers);
    // A move without buttons comes first, so the component is hovered before it is pressed. With
    // that move at time t, the press comes at t + 2001 ms, too late to make a double click with an
    // earlier one. SHIFT_KEY alone becomes shift with the left button; RIGHT_BUTTON stays as it
    // is.
    send(position_of(spot), keys.withoutMouseButtons());
    advance_clock(LONGER_THAN_A_DOUBLE_CLICK_MS);
    send(pointer, keys.isAnyMouseButtonDown() ? keys : keys.withFlags(juce::ModifierKeys::leftButtonModifier));
}

void TestWindow::release() {
    // The keys are still held as the button goes up, so a mouse-up handler sees them; they are
    // cleared only afterwards.
    send(pointer, held.withoutMouseButtons());
    held = juce::ModifierKeys::currentModifiers = {};
}

void TestWindow::click(Spot spot, int modifiers) {
    press(spot, modifiers);
    release();
}

void TestWindow::double_click(Spot spot) {
    click(spot);
    // Goes round press and its long pause: this comes 2 ms after the first press, at the same
    // position.
    send(pointer, juce::ModifierKeys::leftButtonModifier);
    release();
}

void TestWindow::drag(Spot from, juce::Point<int> distance, int modifiers) {
    press(from, modifiers);
    move_by(distance / 2);
    // Taking the remainder, not the half again, keeps the sum exact: 5 goes as 2 and 3.
    move_by(distance - distance / 2);
    release();
}

void TestWindow::drag_and_drop(Spot from, Spot to, int modifiers) {
    drag(from, position_of(to) - position_of(from), modifiers);
}

void TestWindow::wheel(Spot spot, float delta_y, int modifiers) {
    send(position_of(spot), modifiers);
    // The wheel call takes no modifiers; JUCE finds them in the state that send has set, so they
    // are cleared only after it.
    getPeer()->handleMouseWheel(MOUSE, pointer.toFloat(), advance_clock(), {0.0f, delta_y, false, false, false});
    held = juce::ModifierKeys::currentModifiers = {};
}

void TestWindow::hover_files(Spot spot, const juce::StringArray& paths) {
    hovering_files = paths;
    getPeer()->handleDragMove({paths, {}, position_of(spot)});
}

void TestWindow::drop_files(Spot spot, const juce::StringArray& paths) {
    // A zone hides its children while it is hovered, and the spot may be on one of them.
    const auto position = getLocalPoint(&spot.component, spot.point);
    getPeer()->handleDragDrop({paths, {}, position});
    // JUCE delivers the drop in an asynchronous call, which runs only once messages are pumped.
    pump_messages();
}

void TestWindow::cancel_file_drag() {
    getPeer()->handleDragExit({hovering_files, {}, {}});
}

void TestWindow::start_item_drag(juce::Component& source, const juce::var& description) {
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(&source);
    ASSERT_NE(container, nullptr);

    // The press lands on the bare window, which goes on to receive the drag.
    setInterceptsMouseClicks(true, false);
    press(source);
    setInterceptsMouseClicks(true, true);
    // JUCE refuses an item drag unless a mouse button is down, hence the press above.
    container->startDragging(description, &source);
}

void TestWindow::type(const juce::String& text) {
    for (const auto character : text)
        getPeer()->handleKeyPress(static_cast<int>(character), character);
    pump_messages();
}

// Sends a key code without a character, so it suits return or the arrow keys rather than text.
void TestWindow::press_key(int key_code) {
    getPeer()->handleKeyPress(juce::KeyPress(key_code));
    pump_messages();
}

juce::RectangleList<int> TestWindow::take_repaints() {
    return std::exchange(repaints, {});
}

} // namespace zent
