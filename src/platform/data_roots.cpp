#include "platform/data_roots.h"

namespace zent {

juce::File bundle_resources_dir() {
    // In a plug-in this is the library, not the host: Tarvo.vst3/Contents/<architecture>/<library>.
    const auto library = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    const auto contents = library.getParentDirectory().getParentDirectory();
    return contents.getFileName() == "Contents" ? contents.getChildFile("Resources") : juce::File();
}

} // namespace zent
