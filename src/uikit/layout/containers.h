#pragma once

#include "uikit/layout/layoutable.h"

namespace zent {

/// What all containers share: a background and the frame. They place only children that are `Layoutable`s.
/// Message thread.
class LayoutContainer : public juce::Component, public Layoutable {
public:
    explicit LayoutContainer(UiOwner& owner, const LayoutNumbers& numbers = {});

    void paint(juce::Graphics& g) override;

    NamedColour back_clr{"invisible"};
};

/// A row, shared out by the children's W. Children that come after the weights have run out are not placed.
class H_Layout : public LayoutContainer {
public:
    using LayoutContainer::LayoutContainer;
    void resized() override;
};

/// A column, shared out by the children's H. Children that come after the weights have run out are not placed.
class V_Layout : public LayoutContainer {
public:
    using LayoutContainer::LayoutContainer;
    void resized() override;
};

/// Every child gets the whole area.
class Layered_Layout : public LayoutContainer {
public:
    using LayoutContainer::LayoutContainer;
    void resized() override;
};

/// Every child is placed by its own X, Y, W and H.
class FixedPosLayout : public LayoutContainer {
public:
    using LayoutContainer::LayoutContainer;
    void resized() override;
};

} // namespace zent
