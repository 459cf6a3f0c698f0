// A host that plans with FFTW itself, as another plug-in in the same process would, while it loads and unloads the
// plug-in whose bundle it is given. It links FFTW and nothing of the project's engine, so that whatever the plug-in
// brings of FFTW's own libraries goes when the plug-in goes.

#include "toolkit/hosted_plugin.h"

#include <fftw3.h>

#include <iostream>
#include <vector>

namespace {

constexpr int SIZE = 1024;

/// Plans, runs and destroys a transform, as the neighbour does at any time.
void transform_once() {
    std::vector<float> samples(SIZE, 0.5f);
    std::vector<fftwf_complex> spectrum(SIZE / 2 + 1);
    const auto plan = fftwf_plan_dft_r2c_1d(SIZE, samples.data(), spectrum.data(), FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const juce::ScopedJuceInitialiser_GUI juce;
    transform_once();
    {
        zent::HostedPlugin plugin{juce::File(juce::String::fromUTF8(argv[1]))};
        // A note, whose lanes the plug-in has prepared with its transforms by the end of these seconds.
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
        for (int block = 0; block < 200; ++block) {
            plugin.render(256, block == 0 ? note : juce::MidiBuffer());
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        }
    }
    // Frees the module cache of JUCE's hosting, which unloads the plug-in's library.
    juce::DeletedAtShutdown::deleteAll();
    transform_once();
    std::cout << "transformed after the plug-in\n";
    return 0;
}
