/*
 * Gives the host a new processor, handing it the function that makes the editor.
 */
#include "processor/tarvo_processor.h"
#include "screens/editor/tarvo_ui.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new zent::TarvoProcessor(zent::make_tarvo_ui);
}
