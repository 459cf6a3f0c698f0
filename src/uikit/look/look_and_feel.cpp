/*
 * Paints popup menus, call-out boxes and alert boxes in the named colours, and makes the embedded
 * typeface the default sans-serif. JUCE calls the draw methods, which look most of their colours
 * up afresh on each call and so follow a reloaded registry. The constructor, by contrast, copies
 * its colours once. The shared holder at the end installs one instance as JUCE's default and takes
 * it out again before that instance dies.
 */
#include "uikit/look/look_and_feel.h"

#include "core/resources.h"
#include "uikit/look/named_colour.h"

namespace zent {

namespace {

constexpr int ALERT_ICON_COLUMN_WIDTH = 80;
constexpr int ALERT_TEXT_TOP = 30;
constexpr float ALERT_CORNER_SIZE = 4.0f;
constexpr juce::uint32 WARNING_ICON_ARGB = 0x66FF2A00;

/// A triangle or a disc with its sign cut out.
juce::Path alert_icon(juce::MessageBoxIconType type, juce::Rectangle<float> area) {
    juce::Path icon;
    juce::String sign;
    if (type == juce::MessageBoxIconType::WarningIcon) {
        icon.addTriangle({area.getCentreX(), area.getY()}, area.getBottomRight(), area.getBottomLeft());
        // The corners are rounded before the sign is added, so the sign's own outline stays sharp.
        icon = icon.createPathWithRoundedCorners(5.0f);
        sign = "!";
    } else {
        icon.addEllipse(area);
        sign = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
    }

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText(juce::Font(area.getHeight() * 0.9f, juce::Font::bold), sign, area.getX(), area.getY(),
                         area.getWidth(), area.getHeight(), juce::Justification::centred, 1);
    glyphs.createPath(icon);
    // With even-odd filling, the area where the sign overlaps the shape counts as outside. The
    // sign thus becomes a hole through which the alert's background shows, and needs no colour of
    // its own.
    icon.setUsingNonZeroWinding(false);
    return icon;
}

// Strokes an open chevron that points right. `x` is its left edge, and it is 0.6 times as wide as
// it is high.
void draw_sub_menu_arrow(juce::Graphics& g, float x, float centre_y, float size) {
    juce::Path arrow;
    arrow.startNewSubPath(x, centre_y - size * 0.5f);
    arrow.lineTo(x + size * 0.6f, centre_y);
    arrow.lineTo(x, centre_y + size * 0.5f);
    g.strokePath(arrow, juce::PathStrokeType(2.0f));
}

} // namespace

LookAndFeel::LookAndFeel() {
    auto& scheme = getCurrentColourScheme();
    // These are copies, so a registry that is read later does not change them. If it is still
    // empty here, both become transparent black.
    scheme.setUIColour(ColourScheme::widgetBackground, NamedColour("panel_back_clr").get());
    scheme.setUIColour(ColourScheme::outline, NamedColour("shade5").get());

    const auto face = find_resource("intrepid_ttf");
    // JUCE asks the default look for its sans-serif typeface, so text drawn with a plain
    // juce::Font gets this face once this look is installed.
    setDefaultSansSerifTypeface(juce::Typeface::createSystemTypefaceFor(face.data(), face.size()));
}

void LookAndFeel::drawCallOutBoxBackground(juce::CallOutBox&, juce::Graphics& g, const juce::Path& outline,
                                           juce::Image&) {
    g.setColour(NamedColour("panel_back_clr").get());
    g.fillPath(outline);
    g.setColour(NamedColour("shade3").get());
    g.strokePath(outline, juce::PathStrokeType(2.0f));
}

void LookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& text_area,
                               juce::TextLayout& text) {
    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle(alert.getLocalBounds().toFloat(), ALERT_CORNER_SIZE, 2.0f);

    const auto inside = alert.getLocalBounds().reduced(1);
    // The outline is drawn before the clip is narrowed. From here on, nothing can paint over the
    // outermost pixel, not even the icon, which starts outside the box.
    g.reduceClipRegion(inside);
    g.setColour(alert.findColour(juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle(inside.toFloat(), ALERT_CORNER_SIZE);

    auto text_bounds = inside.withY(ALERT_TEXT_TOP).withTrimmedBottom(getAlertWindowButtonHeight() + 20);
    if (const auto type = alert.getAlertType(); type != juce::MessageBoxIconType::NoIcon) {
        // The icon may be larger than its text column and serves as a backdrop. With 198 pixels of
        // inner height it is min(130, 218) = 130 pixels in size.
        int size = std::min(ALERT_ICON_COLUMN_WIDTH + 50, inside.getHeight() + 20);
        // Extra components or a third button need room below the text, so the icon is then tied to
        // the text's height: 40 pixels of text allow at most 90.
        if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
            size = std::min(size, text_area.getHeight() + 50);

        g.setColour(type == juce::MessageBoxIconType::WarningIcon ? juce::Colour(WARNING_ICON_ARGB)
                                                                  : NamedColour("alert_icon_clr").get());
        // A tenth of the icon hangs over the top left corner and is clipped: a size of 130 starts
        // at -13 and ends at 117. The text moves right by only 80, so it can overlap the icon and
        // has to be drawn after it.
        g.fillPath(alert_icon(type, juce::Rectangle(-size / 10, -size / 10, size, size).toFloat()));
        text_bounds.translate(ALERT_ICON_COLUMN_WIDTH, 0);
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    text.draw(g, text_bounds.toFloat());
}

void LookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int, int) {
    g.fillAll(NamedColour("popup_back_clr").get());
}

// Works inwards from both ends of the row: the icon column is cut off the left, the arrow strip
// off the right, and the text gets what remains. The order of the cuts therefore sets the layout.
void LookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool is_separator,
                                    bool is_active, bool is_highlighted, bool is_ticked, bool has_sub_menu,
                                    const juce::String& text, const juce::String&, const juce::Drawable* icon,
                                    const juce::Colour*) {
    if (is_separator) {
        auto line = area.reduced(5, 0);
        // Leaves a single pixel row in the middle: for a height of 11, five rows are cut off and
        // the sixth is filled.
        line.removeFromTop(juce::roundToInt(static_cast<float>(line.getHeight()) * 0.5f - 0.5f));
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(juce::uint8{76}));
        g.fillRect(line.removeFromTop(1));
        return;
    }

    auto row = area.reduced(1);
    auto text_colour = NamedColour("popup_text_normal").get().withMultipliedAlpha(is_active ? 1.0f : 0.5f);
    // An inactive item is not highlighted under the mouse, and keeps its text at half opacity.
    if (is_highlighted && is_active) {
        g.setColour(NamedColour("popup_back_highlighted").get());
        g.fillRect(row);
        text_colour = NamedColour("popup_text_highlighted").get();
    }
    // The inset shrinks with narrow menus: 3 pixels at a width of 60, and 5 from a width of 100
    // upwards.
    row.reduce(std::min(5, area.getWidth() / 20), 0);

    const float font_height = static_cast<float>(row.getHeight()) / 1.5f;
    // The column is taken even if there is neither icon nor tick, so that plain and ticked items
    // line up. A row 30 high gives a font height and a column width of 20.
    const auto icon_area = row.removeFromLeft(juce::roundToInt(font_height)).toFloat();
    if (icon != nullptr) {
        icon->drawWithin(g, icon_area, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                         0.6f);
        // An icon adds a gap of half the font height, so its text starts further right than that
        // of other items. It also takes the place of the tick, which is not drawn for a ticked
        // item with an icon.
        row.removeFromLeft(juce::roundToInt(font_height * 0.5f));
    } else if (is_ticked) {
        const float diameter = 0.3f * icon_area.getWidth();
        g.setColour(NamedColour("popup_tick_clr").get());
        g.fillEllipse(icon_area.withSizeKeepingCentre(diameter, diameter));
    }

    g.setColour(text_colour);
    if (has_sub_menu) {
        // The arrow's size follows popup_font_height, while the text below is scaled to the row.
        const float size = 0.6f * getPopupMenuFont().getAscent();
        // Cutting the strip off the row also keeps a long text from running under the arrow.
        const int x = row.removeFromRight(static_cast<int>(size)).getX();
        draw_sub_menu_arrow(g, static_cast<float>(x), static_cast<float>(row.getCentreY()), size);
    }

    row.removeFromRight(3);
    g.setFont(getPopupMenuFont().withHeight(font_height));
    g.drawFittedText(text, row, juce::Justification::centredLeft, 1);
}

// The field is read on each call, so a change to it reaches the next menu without any further
// step.
juce::Font LookAndFeel::getPopupMenuFont() {
    return juce::Font(popup_font_height);
}

// Makes the list at least as wide as its box, with rows as high as the box's label, and scrolls it
// so that the selected item shows.
juce::PopupMenu::Options LookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) {
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withItemThatMustBeVisible(box.getSelectedId())
        .withMinimumWidth(box.getWidth())
        .withStandardItemHeight(label.getHeight());
}

// JUCE caches the default typeface, whichever look-and-feel it came from.
SharedLookAndFeel::Installed::Installed() {
    // The look is a member and so is complete by now, with its typeface set. The cache is cleared
    // after the switch, so that the next lookup asks the new default.
    juce::LookAndFeel::setDefaultLookAndFeel(&look_and_feel);
    juce::Typeface::clearTypefaceCache();
}

SharedLookAndFeel::Installed::~Installed() {
    // The body runs before the member is destroyed, so JUCE lets go of the look while it still
    // exists. Null brings back JUCE's own default.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    juce::Typeface::clearTypefaceCache();
}

} // namespace zent
