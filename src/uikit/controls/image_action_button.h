#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sync/syncable.h"

namespace zent {

/// A push button that shows a picture, with an opacity for each state. Message thread.
class ImageActionButton : public juce::ImageButton, public Layoutable, public SyncableButton {
public:
    ImageActionButton(UiOwner& owner, const juce::Image& image, float normal, float over, float down);

    void paint(juce::Graphics& g) override;
    void resized() override;

    /// They take effect at the next resize.
    float opacity_normal;
    float opacity_over;
    float opacity_down;

private:
    const juce::Image& image_for_size();

    /// The picture, then the picture at half the size, and so on as far as needed.
    std::vector<juce::Image> halvings;
};

} // namespace zent
