// Asks a VST3 bundle, as a host does, which parameter each MIDI controller of each channel is mapped to, and says
// which answers a host could not use. Built with the sanitizers, it also catches the bundle reading outside its tables:
//
//     tarvo_midi_mapping build/asan/Tarvo.vst3

#include "toolkit/midi_mapping.h"
#include "toolkit/sandbox.h"

#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarvo_midi_mapping BUNDLE\n";
        return 2;
    }
    const zent::Sandbox sandbox;
    try {
        const auto answers = zent::ask_midi_mapping(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
        for (const auto& fault : answers.faults)
            std::cout << fault << '\n';
        std::cout << "MIDI mapping: asked " << answers.num_asked << ", mapped " << answers.num_mapped << ", "
                  << answers.faults.size() << " faults\n";
        return answers.faults.empty() && answers.num_mapped > 0 ? 0 : 1;
    } catch (const std::runtime_error& error) {
        std::cerr << "tarvo_midi_mapping: " << error.what() << '\n';
        return 1;
    }
}
