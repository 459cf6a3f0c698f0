#include "toolkit/sandbox.h"

#include "platform/data_roots.h"

namespace zent {

void set_home_folder(const juce::File& folder) {
    redirect_user_roots(folder);
}

// The desktop is always there.
void stay_off_unnamed_displays() {}

// Only X has errors that end a program.
void tolerate_window_system_errors() {}

} // namespace zent
