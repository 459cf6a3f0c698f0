/*
 * Shows the start and loop positions as markers with labels above them, and lets the mouse drag
 * one marker or the whole loop range. A press fills `dragged` and opens an undo transaction and a
 * gesture for each parameter; `mouseDrag` writes to the parameters in that list; `end_drag` closes
 * everything and empties it. Painting and hit tests read `get_loop_pos`, not the parameters.
 */
#include "widgets/displays/loop_pos_bar.h"

#include "params/plugin_param.h"
#include "state/zent_undo_manager.h"

namespace zent {
namespace {

/// A thickness of 1 is one pixel at this width.
constexpr float REFERENCE_WIDTH = 300.0f;

/// With both at the very beginning, which is their default, the start's marker stands for the two.
bool shows_loop_1(const LoopPos& pos) {
    return pos.loop_1 != 0.0f || pos.start != 0.0f;
}

/// A box that is centred on the position, but stays inside the row.
juce::Rectangle<float> box_at(float position01, float width, juce::Rectangle<float> row) {
    // The row has to start at x = 0, since its own x isn't added. At position 0, a box 10 wide
    // would start at -5 and is pushed back to 0.
    return row.withX(position01 * row.getWidth() - 0.5f * width).withWidth(width).constrainedWithin(row);
}

struct MarkerLabel {
    const char* text;
    juce::Rectangle<float> box;
};

/// Labels that would overlap give way to the right, and at the end of the row to the left.
void move_apart(std::vector<MarkerLabel>& labels, float row_end) {
    // The stable sort keeps labels with equal centres in the order they were added. The list must
    // not be empty, because the gap is taken from its first label.
    std::ranges::stable_sort(labels, {}, [](const MarkerLabel& label) { return label.box.getCentreX(); });
    const float gap = 0.2f * labels.front().box.getHeight();
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i].box.setX(std::max(labels[i].box.getX(), labels[i - 1].box.getRight() + gap));

    // The second pass runs from the right and undoes any overshoot. Two boxes 10 wide at 85 and
    // 88, with a gap of 2 and a row end of 100, first become 85 and 97, then 78 and 90.
    float limit = row_end;
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        label->box.setX(std::min(label->box.getX(), limit - label->box.getWidth()));
        limit = label->box.getX() - gap;
    }
}

} // namespace

LoopPosBar::LoopPosBar(UiOwner& ui)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), LoopPosUpdater(DEFAULT_RATE_HZ) {
    add_string_param("text_clr", text_clr);
    add_string_param("grab_clr", grab_clr);
    add_string_param("mod_clr", mod_clr);
    add_float_param("thick", thick);
    add_float_param("text_h", text_h);
}

LoopPosBar::~LoopPosBar() {
    // A bar destroyed in the middle of a drag would otherwise leave its gestures and the undo
    // transaction open.
    end_drag();
}

void LoopPosBar::paint(juce::Graphics& g) {
    if (!get_loop_pos().is_valid())
        return;

    auto area = getLocalBounds().toFloat();
    // `removeFromBottom` also shrinks `area`, which leaves the upper half for the labels.
    paint_markers(g, area.removeFromBottom(0.5f * area.getHeight()));
    paint_labels(g, area);
}

void LoopPosBar::paint_markers(juce::Graphics& g, juce::Rectangle<float> row) const {
    const auto& pos = get_loop_pos();
    const float width = row.getWidth();
    const float marker_width = 0.2f * row.getHeight();

    const auto modulated = juce::Range<float>::between(width * pos.loop_1_modulated, width * pos.loop_2_modulated);
    g.setColour(mod_clr.get());
    g.fillRect(row.withX(modulated.getStart()).withWidth(modulated.getLength()));
    if (pos.start_modulated != pos.start)
        g.fillRect(box_at(pos.start_modulated, marker_width, row));

    g.setColour(grab_clr.get());
    g.fillRect(box_at(pos.start, marker_width, row));

    // The triangle's base stands at x and its tip lies half a row height away, to the right for a
    // direction of 1 and to the left for -1.
    const auto draw_bracket = [&](float x, float direction) {
        juce::Path triangle;
        triangle.addTriangle(x, row.getY(), x, row.getBottom(), x + direction * 0.5f * row.getHeight(),
                             row.getCentreY());
        g.strokePath(triangle, juce::PathStrokeType(width * thick / REFERENCE_WIDTH, juce::PathStrokeType::beveled));
    };
    // Taking the smaller and larger position makes the brackets point into the loop even when loop
    // 1 lies after loop 2.
    if (shows_loop_1(pos))
        draw_bracket(width * std::min(pos.loop_1, pos.loop_2), 1.0f);
    draw_bracket(width * std::max(pos.loop_1, pos.loop_2), -1.0f);
}

void LoopPosBar::paint_labels(juce::Graphics& g, juce::Rectangle<float> row) const {
    const auto& pos = get_loop_pos();
    const juce::Font font(row.getHeight() * text_h);
    std::vector<MarkerLabel> labels;
    const auto add_label = [&](const char* text, float position01) {
        labels.push_back({text, box_at(position01, font.getStringWidthFloat(text) + 1.0f, row)});
    };
    add_label("S", pos.start);
    if (shows_loop_1(pos))
        add_label("L1", pos.loop_1);
    add_label("L2", pos.loop_2);
    move_apart(labels, row.getRight());

    g.setColour(text_clr.get());
    g.setFont(font);
    for (const auto& label : labels)
        g.drawText(label.text, label.box, juce::Justification::centred);
}

void LoopPosBar::mouseDown(const juce::MouseEvent& event) {
    // Closes a drag that is still open, so its parameters don't mix with those of the new one.
    end_drag();
    const auto& pos = get_loop_pos();
    if (!pos.is_valid())
        return;

    struct Marker {
        float position01;
        const std::shared_ptr<PluginParam>& param;
        const char* undo_name;
    };
    // The first marker in reach wins, so where markers coincide, loop 2 goes before loop 1 and
    // loop 1 before the start.
    const Marker by_priority[] = {{pos.loop_2, loop_2_param, "change l2"},
                                  {pos.loop_1, loop_1_param, "change l1"},
                                  {pos.start, start_param, "change start pos"}};

    const float x = event.position.x;
    const auto width = static_cast<float>(getWidth());
    auto reach = static_cast<float>(getHeight());
    const auto is_in_reach = [&](const Marker& marker) { return std::abs(width * marker.position01 - x) < reach; };
    // The lambda sees the halved reach. In a bar 20 high with loop 2 at 125, the start at 100 and
    // the mouse at 109, both are within 20, and loop 2 would win; within 10, only the start is
    // left.
    if (std::ranges::count_if(by_priority, is_in_reach) > 1)
        reach *= 0.5f;

    if (const auto* marker = std::ranges::find_if(by_priority, is_in_reach); marker != std::end(by_priority))
        begin_drag(marker->undo_name, {marker->param});
    else if (x >= width * std::min(pos.loop_1, pos.loop_2) && x <= width * std::max(pos.loop_1, pos.loop_2))
        begin_drag("change loop range", {loop_1_param, loop_2_param});
}

void LoopPosBar::begin_drag(const juce::String& undo_name, std::initializer_list<std::shared_ptr<PluginParam>> params) {
    // Checked before anything is opened, so a missing parameter leaves nothing to close, and a
    // range is dragged with both ends or not at all.
    if (std::ranges::any_of(params, [](const auto& param) { return param == nullptr; }))
        return;

    // The transaction opens before the gestures and closes after them, so both ends of a range
    // fall into one undo step.
    if (auto* undo = owner.undo_manager())
        undo->begin_transaction(undo_name);
    for (const auto& param : params) {
        param->value->begin_gesture();
        dragged.push_back({param, param->get_value01()});
    }
}

void LoopPosBar::mouseDrag(const juce::MouseEvent& event) {
    const auto width = static_cast<float>(std::max(getWidth(), 1));
    const float mouse01 = event.position.x / width;
    // Measured from the press, not from the last event: in a width of 400, a move of 40 pixels
    // takes a range of 0.2 to 0.5 to 0.3 to 0.6. Moving back therefore restores the values at the
    // press, even after an end was clamped.
    const float moved01 = (event.position.x - event.mouseDownPosition.x) / width;

    // A single marker jumps to the mouse; the range keeps its distance from it.
    for (const auto& [param, value01_at_press] : dragged)
        param->value->set_value01_now(
            std::clamp(dragged.size() == 1 ? mouse01 : value01_at_press + moved01, 0.0f, 1.0f));
}

void LoopPosBar::end_drag() {
    if (dragged.empty())
        return;

    // The list is emptied before the gestures end, so a nested call of `end_drag` from a listener
    // finds nothing to do.
    for (const auto& each : std::exchange(dragged, {}))
        each.param->value->end_gesture();
    if (auto* undo = owner.undo_manager())
        undo->end_transaction();
}

} // namespace zent
