// Takes pictures of the editor playing a decomposed recording. scripts/screenshots runs it on a display of its own.

#include "decomposition/decomposition_job.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/main_tab_uix.h"
#include "toolkit/sandbox.h"
#include "uikit/opengl/ogl_layout.h"
#include "vocabulary/settings_keys.h"

#include <iostream>

namespace zent {
namespace {

constexpr double SAMPLE_RATE = 48000.0;
constexpr int STEP_MS = 10;
constexpr int BLOCK_SIZE = 480;
constexpr int MAX_WAIT_MS = 120'000;

constexpr std::pair<const char*, const char*> TABS[] = {
    {"timbre", "timbre_btn"}, {"env", "act_btn"}, {"syn", "syn_btn"}, {"fx", "fx_btn"}, {"mod", "mod_btn"},
};
constexpr std::pair<const char*, float> SCALES[] = {{"", 1.0f}, {"_smallest", 0.25f}, {"_largest", 4.0f}};

/// An instance with its editor in the corner of the screen.
class Studio {
public:
    Studio() { processor.prepareToPlay(SAMPLE_RATE, BLOCK_SIZE); }

    void open_editor(bool with_open_gl) {
        editor.reset();
        processor.settings->setValue(DISABLE_OPEN_GL, !with_open_gl);
        editor = std::make_unique<TarvoUi>(processor);
        editor->set_ui_scale(1.0f);
        editor->addToDesktop(0);
        editor->setVisible(true);
        if (with_open_gl)
            run_until("OpenGL", [&] { return editor->kit.get<OGL_Layout>("ogl_master")->is_open_gl_active(); });
    }

    void decompose(const juce::File& recording) {
        auto& model = processor.get_tarvo_model();
        const auto job = model.decompose_audio_file(recording);
        run_until("the decomposition", [&] { return job == nullptr || job->has_ended(); });
        if (!model.undo_manager.canUndo())
            throw std::runtime_error("cannot decompose " + recording.getFullPathName().toStdString());
        run_for(100);
        run_until("the lanes", [&] { return model.count_lane_jobs() == 0; });
    }

    void hold_chord() {
        int channel = 1;
        for (const int note : {48, 55, 64}) {
            midi.addEvent(juce::MidiMessage::noteOn(++channel, note, 0.7f), 0);
            run_for(400);
        }
    }

    void save_all_tabs(const juce::File& folder) {
        for (const auto& [suffix, scale] : SCALES) {
            editor->set_ui_scale(scale);
            for (const auto& [name, button] : TABS) {
                editor->screens.get<MainTabUix>()->select_tab(button);
                run_for(100);
                save(editor->createComponentSnapshot(editor->getLocalBounds()),
                     folder.getChildFile(juce::String("tab_") + name + suffix + ".png"));
            }
        }
    }

    /// What the display really shows, which a snapshot cannot tell.
    void save_screen(const juce::File& file) {
        run_for(1500);
        juce::ChildProcess import;
        const auto area = editor->getScreenBounds();
        const auto crop =
            juce::String::formatted("%dx%d+%d+%d", area.getWidth(), area.getHeight(), area.getX(), area.getY());
        if (!import.start({"import", "-window", "root", "-crop", crop, "+repage", file.getFullPathName()}) ||
            !import.waitForProcessToFinish(MAX_WAIT_MS) || !file.existsAsFile())
            throw std::runtime_error("ImageMagick's import took no picture");
    }

private:
    void run_for(int time_ms) {
        for (int elapsed_ms = 0; elapsed_ms < time_ms; elapsed_ms += STEP_MS) {
            processor.processBlock(audio, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(STEP_MS);
        }
    }

    void run_until(const std::string& what, const std::function<bool()>& is_done) {
        for (int elapsed_ms = 0; !is_done(); elapsed_ms += STEP_MS) {
            if (elapsed_ms > MAX_WAIT_MS)
                throw std::runtime_error("gave up waiting for " + what);
            run_for(STEP_MS);
        }
    }

    static void save(const juce::Image& image, const juce::File& file) {
        juce::MemoryOutputStream png;
        if (!juce::PNGImageFormat().writeImageToStream(image, png) ||
            !file.replaceWithData(png.getData(), png.getDataSize()))
            throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
    }

    TarvoProcessor processor;
    std::unique_ptr<TarvoUi> editor;
    juce::AudioBuffer<float> audio{2, BLOCK_SIZE};
    juce::MidiBuffer midi;
};

void take_pictures(const juce::File& recording, const juce::File& folder) {
    juce::Desktop::setMousePosition({0, 0}); // Where it brings up no tool tip.

    Studio studio;
    studio.decompose(recording);

    // Before any note, so that nothing moves between the two.
    for (const bool with_open_gl : {true, false}) {
        studio.open_editor(with_open_gl);
        studio.save_screen(folder.getChildFile(with_open_gl ? "screen_opengl.png" : "screen_software.png"));
    }

    studio.hold_chord();
    studio.save_all_tabs(folder);
}

} // namespace
} // namespace zent

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarvo_screenshots RECORDING FOLDER\n";
        return 2;
    }

    const zent::Sandbox sandbox;
    zent::tolerate_window_system_errors();
    try {
        const auto here = juce::File::getCurrentWorkingDirectory();
        zent::take_pictures(here.getChildFile(argv[1]), here.getChildFile(argv[2]));
        return 0;
    } catch (const std::runtime_error& error) {
        std::cerr << "tarvo_screenshots: " << error.what() << '\n';
        return 1;
    }
}
