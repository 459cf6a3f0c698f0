#pragma once

#include "screens/editor/tarvo_uix.h"

namespace zent {

/// The widgets that belong to no larger group: the tool-tip switch, logo, version and panic button, the favourite
/// star, the locks, the captions that show values, the status texts and the dimming of the cosmo controls.
class OtherUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

    /// The star, or a save, has written to the favourites, so a list that is filtered by them is out of date.
    Signal<> _on_favourites_edited{"OtherUix::_on_favourites_edited"};
};

} // namespace zent
