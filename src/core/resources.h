#pragma once

#include <string_view>

namespace zent {

/// The bytes of a file of `resources/embedded`, where "plus.svg" is named "plus_svg". They live as long as the library.
/// Empty for an unknown or null name. Only the names' hashes are compared. Any thread.
std::string_view find_resource(const char* name);

} // namespace zent
