/*
 * Checks how a strip orders, places and destroys its items: the dying items write to a list that
 * the test then reads, beside the plus button's place.
 */
#include "support/uikit/test_owner.h"
#include "widgets/strips/strip_widget.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

/// Notes, as it dies, its name and how many items the strip still holds.
struct Item : juce::Component {
    Item(const juce::String& name, const StripWidget& holder, juce::StringArray& deaths)
        : juce::Component(name), strip(holder), deaths(deaths) {}
    ~Item() override { deaths.add(getName() + juce::String(strip.get_items<Item>().size())); }

    const StripWidget& strip;
    juce::StringArray& deaths;
};

TEST(Strip, ThePlusButtonStaysOnTopAndTheItemsGoLastFirst) {
    TestOwner owner;
    StripWidget strip(owner, 6);
    strip.setSize(100, 600);
    juce::StringArray deaths;
    for (const auto* name : {"a", "c"})
        strip.insert_item(std::make_unique<Item>(name, strip, deaths), 9);
    // Position 9 lay past the end and appended, so this one goes between the two and makes a, b,
    // c.
    strip.insert_item(std::make_unique<Item>("b", strip, deaths), 1);
    EXPECT_EQ(strip.getChildComponent(strip.getNumChildComponents() - 1), &strip.plus_button);
    EXPECT_EQ(strip.plus_button.getY(), 300);

    strip.remove_all_items();
    // An item is out of the strip before it dies and does not count itself: c leaves two, b one, a
    // none.
    EXPECT_EQ(deaths.joinIntoString(" "), "c2 b1 a0");
    EXPECT_EQ(strip.plus_button.getY(), 0);
}

} // namespace
} // namespace zent
