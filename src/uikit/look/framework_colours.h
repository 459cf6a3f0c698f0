#pragma once

namespace zent {

/// Gives the default look our colours for the framework's own buttons and text fields, which dialogs and choosers are
/// made of. Message thread.
void set_framework_colours();

} // namespace zent
