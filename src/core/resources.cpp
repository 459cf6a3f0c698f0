/*
 * Wraps JUCE's generated lookup of embedded files in a view that copies nothing.
 */
#include "core/resources.h"

#include <BinaryData.h>

namespace zent {

std::string_view find_resource(const char* name) {
    int size = 0;
    const char* bytes = BinaryData::getNamedResource(name, size);
    return {bytes, static_cast<size_t>(size)};
}

} // namespace zent
