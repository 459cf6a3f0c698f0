// Makes the factory patches and sub-presets from nothing: it synthesises the source sounds, decomposes them and saves
// the patches through the instrument's own model. `scripts/make-factory-content` runs it for resources/factory.

#include "content.h"
#include "storage/locations.h"
#include "toolkit/sandbox.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace zent;
    if (argc != 2) {
        std::cerr << "usage: tarvo_factory_content FOLDER\n";
        return 1;
    }

    try {
        const auto output = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
        const Sandbox sandbox;
        // With no start patch to find, every model begins empty.
        set_factory_data_dir(user_data_dir().getChildFile("no factory content"));
        factory::write_patches(output);
        factory::write_sub_presets(output);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
