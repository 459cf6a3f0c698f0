#include "processor/tarvo_processor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new zent::TarvoProcessor();
}
