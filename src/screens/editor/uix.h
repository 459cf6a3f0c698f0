#pragma once

#include "core/receiver.h"

namespace zent {

class UiKit;

/// A screen: it wires one group of the editor's widgets to the model, and owns the connections it makes.
/// Message thread.
///
/// The four set-up hooks run once, in the order in which they stand here, and all four before those of the next screen.
/// Every screen exists by then.
class Uix : public Receiver {
public:
    /// Every 50 ms, once all screens are set up.
    virtual void on_timer() = 0;

    virtual void connect_model() = 0;
    virtual void connect_ui_state() = 0;
    virtual void connect_widgets() = 0;
    virtual void sync_from_model() = 0;

    /// The layout has been applied again, and the widgets bound anew.
    virtual void on_rebind() = 0;

    virtual UiKit* ui_kit() const = 0;
};

} // namespace zent
