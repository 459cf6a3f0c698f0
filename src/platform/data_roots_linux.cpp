/*
 * Asks JUCE for the folder on each call and keeps nothing, so a redirected home counts from the
 * next call on.
 */
#include "platform/data_roots.h"

#include <stdlib.h>

namespace zent {

juce::File user_home_root() {
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

juce::File user_documents_root() {
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}

juce::File user_data_root() {
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

juce::File shared_data_root() {
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory);
}

void redirect_user_roots(const juce::File& home) {
    // The 1 replaces a HOME that is already set; with 0 it would stay.
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
}

} // namespace zent
