/*
 * Runs a processor and its editor inside this process, and writes pictures of them as PNG files.
 * Time passes in run_for, which gives the processor one block and then lets messages through, and
 * the waits are built on it. The editor exists from open_editor on, so whatever reads it, such as
 * press or save, has to come later. Notes reach the processor through the MIDI buffer that run_for
 * hands over with each block.
 */
#include "studio.h"

#include "decomposition/decomposition_job.h"
#include "screens/dialogs/nmf_decomposer_window.h"
#include "uikit/opengl/ogl_layout.h"
#include "vocabulary/settings_keys.h"

namespace zent {
namespace {

constexpr double SAMPLE_RATE = 48000.0;
// One block of 480 samples at 48000 Hz lasts 10 ms, so a block for each step keeps the audio level
// with the time counted.
constexpr int STEP_MS = 10;
constexpr int MAX_WAIT_MS = 120'000;

} // namespace

Studio::Studio(juce::File picture_folder) : folder(std::move(picture_folder)) {
    processor.prepareToPlay(SAMPLE_RATE, BLOCK_SIZE);
}

void Studio::open_editor(bool with_open_gl) {
    // The old editor goes first, so that two never share the processor, and the new one is built
    // with the setting already in place.
    ui.reset();
    processor.settings->setValue(DISABLE_OPEN_GL, !with_open_gl);
    ui = std::make_unique<TarvoUi>(processor);
    ui->set_ui_scale(1.0f);
    ui->addToDesktop(0);
    ui->setVisible(true);
    if (with_open_gl)
        run_until("OpenGL", [&] { return ui->kit.get<OGL_Layout>("ogl_master")->is_open_gl_active(); });
}

void Studio::decompose(const juce::File& recording) {
    run_for(1000);
    const auto job = model().decompose_audio_file(recording);
    if (job == nullptr)
        throw std::runtime_error("cannot read " + recording.getFullPathName().toStdString());

    NMFDecomposerWindow window(job, *ui, [](const juce::String& name) { return NamedColour(name).get(); });
    run_until("the decomposition", [&] {
        // The job keeps its own pace, so the picture is taken again and again. The last one stays.
        if (!job->has_ended())
            save("decomposing", ui->getLocalArea(&window, window.getLocalBounds()).expanded(60));
        return job->has_ended();
    });
    // The end of the job does not tell success from failure. Something to undo is taken as the
    // sign that a result arrived.
    if (!model().undo_manager.canUndo())
        throw std::runtime_error("cannot decompose " + recording.getFullPathName().toStdString());
    // run_until tests before it runs anything, so a count that is still 0 here would end the wait
    // at once.
    run_for(100);
    run_until("the lanes", [&] { return model().count_lane_jobs() == 0; });
}

void Studio::hold_chord() {
    int channel = 1;
    for (const int note : {48, 55, 64}) {
        // The channel is raised before use: notes 48, 55 and 64 go to channels 2, 3 and 4, each
        // 400 ms after the one before.
        midi.addEvent(juce::MidiMessage::noteOn(++channel, note, 0.7f), 0);
        run_for(400);
    }
}

void Studio::press(const juce::String& widget_id) {
    ui->kit.get<Layoutable>(widget_id)->observer._on_mouse_down.emit();
}

void Studio::save(const juce::String& name) {
    save(name, ui->getLocalBounds());
}

void Studio::save(const juce::String& name, juce::Rectangle<int> area) {
    // Moves the left and top edges and leaves the right and bottom ones: x = -20 with a width of
    // 200 becomes x = 0 with a width of 180.
    area = area.withLeft(std::max(area.getX(), 0)).withTop(std::max(area.getY(), 0));
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    const auto draw = [&](juce::Component& window) {
        // The window's corner, counted from the corner of the area: a popup at (300, 200) in the
        // editor lands at (50, 50) when the area starts at (250, 150).
        const auto corner = ui->getLocalPoint(&window, juce::Point<int>()) - area.getPosition();
        juce::Graphics(image).drawImageAt(window.createComponentSnapshot(window.getLocalBounds()), corner.x, corner.y);
    };
    draw(*ui);
    // Drawn after the editor to lie on top of it. A modal component that is not on the desktop
    // gets no drawing of its own.
    if (auto* popup = juce::Component::getCurrentlyModalComponent(); popup != nullptr && popup->isOnDesktop())
        draw(*popup);

    const auto file = folder.getChildFile(name + ".png");
    juce::MemoryOutputStream png;
    if (!juce::PNGImageFormat().writeImageToStream(image, png) ||
        !file.replaceWithData(png.getData(), png.getDataSize()))
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
}

juce::Rectangle<int> Studio::area_of(const juce::String& widget_id) {
    const auto* widget = ui->kit.get<juce::Component>(widget_id);
    return ui->getLocalArea(widget, widget->getLocalBounds());
}

void Studio::save_screen(const juce::String& name) {
    run_for(1500);
    const auto file = folder.getChildFile(name + ".png");
    const auto area = ui->getScreenBounds();
    const auto crop =
        juce::String::formatted("%dx%d+%d+%d", area.getWidth(), area.getHeight(), area.getX(), area.getY());
    juce::ChildProcess import;
    if (!import.start({"import", "-window", "root", "-crop", crop, "+repage", file.getFullPathName()}) ||
        !import.waitForProcessToFinish(MAX_WAIT_MS) || !file.existsAsFile())
        throw std::runtime_error("ImageMagick's import took no picture");
}

void Studio::run_for(int time_ms) {
    // Rounds up to whole steps: 15 ms takes two of them.
    for (int elapsed_ms = 0; elapsed_ms < time_ms; elapsed_ms += STEP_MS) {
        processor.processBlock(audio, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(STEP_MS);
    }
}

void Studio::run_until(const std::string& what, const std::function<bool()>& is_done) {
    // Counts the steps and not the clock, so time spent inside is_done, such as saving a picture,
    // does not bring the limit nearer.
    for (int elapsed_ms = 0; !is_done(); elapsed_ms += STEP_MS) {
        if (elapsed_ms > MAX_WAIT_MS)
            throw std::runtime_error("gave up waiting for " + what);
        run_for(STEP_MS);
    }
}

} // namespace zent
