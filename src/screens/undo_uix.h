#pragma once

#include "screens/editor/tarvo_uix.h"

namespace zent {

/// The UNDO and REDO buttons. Each is enabled while it has a step to take.
class UndoUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    void connect_model() override;
    void connect_widgets() override;
    void sync_from_model() override;

private:
    void refresh_buttons();
    void undo();
    void redo();
};

} // namespace zent
