// Shows every widget of the UI kit. It is a development tool and is not shipped.

#include "gallery.h"

#include "params/plugin_param.h"
#include "toolkit/sandbox.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/look/colour_registry.h"
#include "uikit/sliders/labeled_slider.h"

#include <csignal>
#include <iostream>

namespace zent {
namespace {

constexpr auto USAGE = "usage: tarvo_gallery pictures FOLDER    writes the gallery at two sizes\n"
                       "       tarvo_gallery window [--software]  shows it until interrupted, then prints the log\n";

// A type that a signal handler may write, and volatile so that the loop in show_window reads it
// afresh each time.
volatile std::sig_atomic_t interrupted = 0;

// One gallery serves both sizes, 1120 by 800 and then 560 by 400. Each picture is encoded in
// memory before its file is touched. The first failure ends the work, so "gallery.png" may already
// be written when false comes back.
bool write_pictures(const juce::File& folder) {
    Gallery gallery(false);
    for (const auto& [name, scale] : {std::pair("gallery.png", 1.0f), {"gallery-small.png", 0.5f}}) {
        gallery.set_scale(scale);
        const auto image = gallery.root().createComponentSnapshot(gallery.root().getLocalBounds());
        juce::MemoryOutputStream png;
        if (!juce::PNGImageFormat().writeImageToStream(image, png) ||
            !folder.getChildFile(name).replaceWithData(png.getData(), png.getDataSize()))
            return false;
    }
    return true;
}

/// Prints where two widgets are and what becomes of them, for a script that works the mouse.
void show_window(bool use_open_gl) {
    Gallery gallery(use_open_gl);
    // Without style flags the window has no title bar and no close button, so the loop below ends
    // by a signal.
    gallery.root().addToDesktop(0);

    auto& toggle = *gallery.widgets().get<TextToggleButton>("switch_off");
    auto& slider = *gallery.widgets().get<LabeledSlider>("upright");
    const auto& tips = *gallery.widgets().get<TextLabel>("tooltips");
    for (const auto& [name, widget] :
         {std::pair<const char*, juce::Component*>("switch", &toggle), {"slider", &slider}})
        std::cout << name << " at " << widget->getScreenBounds().getCentre().toString().removeCharacters(",") << '\n';

    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { interrupted = 1; });

    // Messages are handled for about 50 ms at a time, which is also how long a change or an
    // interruption may go unnoticed.
    for (juce::String printed; !interrupted;) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        const auto status = juce::String(gallery.root().is_open_gl_active() ? "opengl" : "software") +
                            " switch=" + toggle.getButtonText() +
                            " slider=" + juce::String(slider.get_param()->get_value01(), 2) + " tip=" + tips.text;
        // Stores the new status and compares the one before it, so a line appears only on a
        // change. The first pass prints too, as the stored text is still empty, and std::endl
        // flushes it together with the positions above.
        if (std::exchange(printed, status) != status)
            std::cout << status << std::endl;
    }
    std::cout << LogFile::location().loadFileAsString();
}

} // namespace
} // namespace zent

int main(int argc, char** argv) {
    // Declared first and so destroyed last, after the gallery and the reading of the log.
    const zent::Sandbox sandbox;
    const juce::StringArray arguments(argv + 1, argc - 1);
    zent::read_default_colours();

    // Without arguments, JUCE gives an empty string for arguments[0], which matches neither
    // command and leads to the usage text. An absolute FOLDER is taken as it is, not below the
    // working directory.
    if (arguments[0] == "pictures" && arguments.size() == 2)
        return zent::write_pictures(juce::File::getCurrentWorkingDirectory().getChildFile(arguments[1])) ? 0 : 1;

    if (arguments[0] == "window") {
        zent::show_window(!arguments.contains("--software"));
        return 0;
    }

    std::cerr << zent::USAGE;
    return 1;
}
