/*
 * Shows and edits a step sequencer in three rows: the bars, the active range and the steps being
 * played. StepSeqWidget alone knows where a step lies; the other two hold a reference to it and
 * ask it, so it must outlive them. The bars and the play marks compare the current state with the
 * one last painted on a timer and repaint on a difference, while the range follows the signal of
 * n_steps. Edits with the mouse form one undo transaction from press to release.
 */
#include "widgets/mod_pages/editors/step_seq_widgets.h"

#include "modulation/sources/steps_source.h"
#include "params/param_registry.h"
#include "state/zent_undo_manager.h"
#include "uikit/sliders/labeled_slider.h"

namespace zent {
namespace {

constexpr int POLL_INTERVAL_MS = 50;
constexpr int STEPS_PER_GROUP = 4;
// Gaps lie between groups and not after the last: 16 steps would make 4 groups and 3 gaps.
constexpr int NUM_GROUP_GAPS = NUM_STEP_PARAMS / STEPS_PER_GROUP - 1;

/// A whole number of steps can come back from the parameter's range just below itself.
constexpr float COUNT_TOLERANCE = 1e-4f;

} // namespace

StepSeqWidget::StepSeqWidget(const Services& services, const juce::ValueTree& tree)
    : Layoutable(services.owner, static_cast<juce::Component&>(*this)),
      n_steps(services.param_registry.get_dyn_param(tree, "n_steps")), undo(services.undo_manager) {
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        steps.push_back(services.param_registry.get_dyn_param(tree, step_param_id(step)));

    add_string_param("bar_clr_back", bar_clr_back);
    add_string_param("bar_clr_back_inact", bar_clr_back_inact);
    add_string_param("bar_clr_inactive", bar_clr_inactive);
    add_string_param("bar_clr_active", bar_clr_active);
    add_string_param("bar_clr_beat", bar_clr_beat);
    add_string_param("bar_clr_selected", bar_clr_selected);
    add_string_param("grab_clr", grab_clr);
    add_float_param("bar_w", bar_w);
    add_float_param("group_gap", group_gap);
    add_float_param("grab_size", grab_size);
    startTimer(POLL_INTERVAL_MS);
}

// The step width is chosen so that steps and gaps together fill the component. With 16 steps, the
// default shares and a width of 326, a step is 326 / 16.3 = 20 wide. Step 5 then has one gap of 2
// before it and an inset of 1, so its bar starts at 2 + 100 + 1 = 103 and is 18 wide.
juce::Rectangle<float> StepSeqWidget::step_bounds(int step) const {
    const float step_width = static_cast<float>(getWidth()) / (NUM_GROUP_GAPS * group_gap + NUM_STEP_PARAMS);
    const int group = step / STEPS_PER_GROUP;
    const float gaps = static_cast<float>(group) * group_gap * step_width;
    const float inset = (1.0f - bar_w) * step_width / 2.0f;
    return {gaps + static_cast<float>(step) * step_width + inset, 0.0f, step_width - 2.0f * inset,
            static_cast<float>(getHeight())};
}

// Testing the drawn bars keeps hits and picture in agreement. Only x matters, so a drag may run
// above or below the row and still hit its step.
int StepSeqWidget::step_at(float x) const {
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        if (step_bounds(step).contains(x, 0.0f))
            return step;
    return -1;
}

int StepSeqWidget::count_active_steps() const {
    // The cast cuts off the fraction: 7.99995 would give 7, but with the tolerance it gives 8.
    return static_cast<int>(n_steps->get_unmodulated_value() + COUNT_TOLERANCE);
}

StepSeqWidget::Levels StepSeqWidget::read_levels() const {
    Levels levels{.num_active = count_active_steps()};
    for (size_t step = 0; step < steps.size(); ++step) {
        levels.plain[step] = steps[step]->get_value01();
        levels.modulated[step] = steps[step]->get_modulated_value01();
    }
    return levels;
}

// Reads the levels stored by paint, which must be fresh. An inactive step stays in its inactive
// colour even under the pointer, and the highlight hides the beat colour of steps 0, 4, 8 and so
// on.
const NamedColour& StepSeqWidget::bar_colour(int step) const {
    if (step >= drawn.num_active)
        return bar_clr_inactive;
    if (step == highlighted_step)
        return bar_clr_selected;
    return step % STEPS_PER_GROUP == 0 ? bar_clr_beat : bar_clr_active;
}

void StepSeqWidget::paint(juce::Graphics& g) {
    // Comes first because bar_colour and the timer's comparison rely on it.
    drawn = read_levels();
    const auto height = static_cast<float>(getHeight());

    for (int step = 0; step < NUM_STEP_PARAMS; ++step) {
        const auto index = static_cast<size_t>(step);
        const auto bar = step_bounds(step);
        const bool active = step < drawn.num_active;

        g.setColour((active ? bar_clr_back : bar_clr_back_inact).get());
        g.fillRect(bar);
        g.setColour(bar_colour(step).get());
        // The bar shows the modulated level and grows from the bottom: at 0.25 its top is at three
        // quarters of the height.
        g.fillRect(bar.withTop((1.0f - drawn.modulated[index]) * height));
        g.setColour((active ? grab_clr : bar_clr_active).get());
        // The handle shows the level without modulation. The division leaves room for its own
        // height: at level 0 it starts at 1 / 1.02, about 0.98 of the height, and ends at about
        // the bottom edge.
        g.fillRect(bar.withY((1.0f - drawn.plain[index]) / (1.0f + grab_size) * height).withHeight(grab_size * height));
    }
}

void StepSeqWidget::timerCallback() {
    if (isShowing() && read_levels() != drawn)
        repaint();
}

// A press sets no step by itself; values change in mouseDrag.
void StepSeqWidget::mouseDown(const juce::MouseEvent&) {
    undo.begin_transaction("change step seq values");
}

void StepSeqWidget::mouseDrag(const juce::MouseEvent& event) {
    const int step = step_at(event.position.x);
    if (step >= 0) {
        const auto index = static_cast<size_t>(step);
        const float level = 1.0f - event.position.y / static_cast<float>(getHeight());
        steps[index]->value->set_value01_now(std::clamp(level, 0.0f, 1.0f));
        // The list may be shorter than the steps or hold null. The step is set all the same, just
        // not selected.
        if (index < step_sliders.size() && step_sliders[index] != nullptr)
            step_sliders[index]->select();
    }
    // Between two bars step is -1, which clears the highlight. A new level needs no repaint here,
    // as the timer notices it.
    if (std::exchange(highlighted_step, step) != step)
        repaint();
}

void StepSeqWidget::mouseUp(const juce::MouseEvent&) {
    undo.end_transaction();
}

StepSeqRange::StepSeqRange(const Services& services, const StepSeqWidget& step_widget)
    : Layoutable(services.owner, static_cast<juce::Component&>(*this)), undo(services.undo_manager),
      steps(step_widget) {
    add_string_param("range_clr", range_clr);
    steps.n_steps->value->_on_value01_changed.connect(this, [this](float) { repaint(); });
}

void StepSeqRange::paint(juce::Graphics& g) {
    g.setColour(range_clr.get());
    // The steps count from 0, so with 8 active the bar ends at the right edge of step 7.
    g.fillRect(getLocalBounds().toFloat().withRight(steps.step_bounds(steps.count_active_steps() - 1).getRight()));
}

void StepSeqRange::mouseDown(const juce::MouseEvent& event) {
    undo.begin_transaction("edit step seq range");
    set_range_from_x(event.position.x);
}

void StepSeqRange::mouseUp(const juce::MouseEvent&) {
    undo.end_transaction();
}

void StepSeqRange::set_range_from_x(float x) {
    auto& count = *steps.n_steps->value;
    // The step under the pointer becomes the last active one, so step 7 gives a count of 8. In a
    // gap or outside the bars the count stays as it was.
    if (const int step = steps.step_at(x); step >= 0)
        count.set_value01_now(count.to01(count.range().snapToLegalValue(static_cast<float>(step + 1))));
}

StepStateWid::StepStateWid(UiOwner& ui, const StepSeqWidget& step_widget, std::shared_ptr<const ModSrcSteps> played)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), steps(step_widget), source(std::move(played)) {
    add_string_param("step_clr", step_clr);
    startTimer(POLL_INTERVAL_MS);
}

void StepStateWid::paint(juce::Graphics& g) {
    // Kept for the timer, which compares the steps now playing with those on screen.
    drawn_steps = source->get_current_steps();
    g.setColour(step_clr.get());
    for (const int step : drawn_steps) {
        const auto bar = steps.step_bounds(step);
        g.fillRect(static_cast<int>(bar.getX()), 0, static_cast<int>(bar.getWidth()), getHeight());
    }
}

void StepStateWid::timerCallback() {
    // While hidden nothing is compared, and a change is picked up by the first tick after the row
    // shows again.
    if (isShowing() && source->get_current_steps() != drawn_steps)
        repaint();
}

} // namespace zent
