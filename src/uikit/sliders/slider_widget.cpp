#include "uikit/sliders/slider_widget.h"

#include "params/plugin_param.h"
#include "uikit/sync/slider_syncer.h"

namespace zent {

namespace {

constexpr int POLL_INTERVAL_MS = 33;
constexpr float FINE_WHEEL_FACTOR = 0.1f;

} // namespace

/// One for all sliders: every timer that fires wakes JUCE's timer thread, which costs more than a slider's poll.
struct SliderWidget::Clock : private juce::Timer {
    Clock() { startTimer(POLL_INTERVAL_MS); }
    void timerCallback() override { on_tick.emit(); }

    Signal<> on_tick;
};

SliderWidget::SliderWidget(UiOwner& ui_owner, const ISliderStyle* initial_style)
    : juce::Slider(RotaryHorizontalVerticalDrag, NoTextBox), Layoutable(ui_owner, *this),
      Syncable(static_cast<Layoutable&>(*this)) {
    clock->on_tick.connect(this, &SliderWidget::repaint_if_moved);
    if (initial_style != nullptr) {
        style = initial_style->clone();
        style->apply_to(*this);
    }
}

SliderWidget::~SliderWidget() {
    unlink_all();
}

void SliderWidget::set_style(const juce::String& name) {
    style = make_slider_style(name);
    if (style != nullptr)
        style->apply_to(*this);
}

void SliderWidget::sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) {
    sync_with(new_param->value, undo);
    if (std::exchange(param, new_param) != new_param)
        repaint();
}

void SliderWidget::sync_with(std::shared_ptr<FloatValue> value, ZentUndoManager* undo) {
    if (syncer != nullptr && syncer->get_value() == value)
        return;

    unbind();
    syncer = std::make_unique<SliderSyncer>(std::move(value), *this, undo);
}

void SliderWidget::unbind() {
    syncer.reset();
    param.reset();
}

juce::String SliderWidget::get_bound_param_id() const {
    return syncer != nullptr ? syncer->get_value()->get_id() : juce::String();
}

bool SliderWidget::is_bipolar() const {
    return param != nullptr && param->desc.bipolar;
}

void SliderWidget::paint(juce::Graphics& g) {
    if (param != nullptr) {
        drawn_value01 = param->get_value01();
        drawn_modulated01 = param->get_modulated_value01();
    }

    if (style == nullptr)
        g.fillAll(juce::Colours::red);
    else if (param != nullptr)
        style->draw_slider(g, drawn_value01, drawn_modulated01, *this);
    else
        style->draw_value(g, static_cast<float>(valueToProportionOfLength(getValue())), *this);
    paint_frame(g);
}

void SliderWidget::repaint_if_moved() {
    if (param != nullptr &&
        (param->get_value01() != drawn_value01 || param->get_modulated_value01() != drawn_modulated01))
        repaint();
}

void SliderWidget::resized() {
    juce::Slider::resized();
    if (style != nullptr)
        style->set_area(*this, getLocalBounds().toFloat());
}

void SliderWidget::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    auto scaled = wheel;
    if (has_fine_modifier(event.mods)) {
        scaled.deltaX *= FINE_WHEEL_FACTOR;
        scaled.deltaY *= FINE_WHEEL_FACTOR;
    }
    juce::Slider::mouseWheelMove(event, scaled);
}

} // namespace zent
