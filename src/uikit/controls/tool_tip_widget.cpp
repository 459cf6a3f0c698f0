/*
 * Looks ten times a second at what lies under the pointer and takes its tool tip as the label's
 * text. Whether the text shows is settled when painting, so it keeps following the pointer while
 * tool tips are switched off.
 */
#include "uikit/controls/tool_tip_widget.h"

#include "platform/foreground.h"
#include "vocabulary/settings_keys.h"

namespace zent {

ToolTipWidget::ToolTipWidget(UiOwner& ui_owner, juce::PropertySet* global_settings)
    : TextLabel(ui_owner), settings(global_settings) {
    startTimerHz(10);
}

void ToolTipWidget::timerCallback() {
    const auto* hovered = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    if (hovered == nullptr) {
        set_text({});
        return;
    }

    // Here the text stays as it was, so the last tip remains over another window or while a mouse
    // button is down.
    if (hovered->getTopLevelComponent() != getTopLevelComponent() || !may_show_tool_tips() ||
        juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    const auto* widget = dynamic_cast<const Layoutable*>(hovered);
    if (widget == nullptr)
        set_text({});
    else if (!hovered->isCurrentlyBlockedByAnotherModalComponent())
        set_text(widget->get_tooltip());
}

void ToolTipWidget::paint(juce::Graphics& g) {
    // The switch that turns tool tips back on keeps its own.
    const bool switched_on = settings != nullptr && settings->getBoolValue(SHOW_TOOLTIPS, true);
    if ((switched_on && text.isNotEmpty()) || text.containsIgnoreCase("TOOLTIPS"))
        TextLabel::paint(g);
}

} // namespace zent
