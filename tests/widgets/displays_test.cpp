/*
 * Feeds the displays with levels, notes, grains and mouse strokes and judges them by pixels,
 * positions and requested repaints. Timer callbacks are called directly, so each step happens
 * exactly when the test wants it. A TestWindow delivers the mouse input and collects repaints, and
 * take_repaints() empties that collection, which is why it is often called just before the step
 * under test.
 */
#include "processor/note_table.h"
#include "processor/peak_meter.h"
#include "support/messages.h"
#include "support/uikit/pixels.h"
#include "support/uikit/test_owner.h"
#include "support/uikit/test_window.h"
#include "widgets/displays/activation_display.h"
#include "widgets/displays/envelope_painter.h"
#include "widgets/displays/grain_display.h"
#include "widgets/displays/level_display.h"
#include "widgets/displays/mpe_widget.h"
#include "widgets/displays/timbre_dot.h"
#include "widgets/displays/timbre_flower.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct Displays : testing::Test {
    TestOwner owner;

    static bool is_blank(const juce::Image& image) {
        return count_pixels(image, juce::Colour()) == image.getWidth() * image.getHeight();
    }
};

TEST_F(Displays, FullScaleLightsFortyFourLedsOfWhichTheHotOnesShowOnlyAClip) {
    const auto meter = std::make_shared<PeakMeter>(0.3f);
    LevelDisplay display(owner, meter);
    // One pixel high, so each count is a number of pixels along a single row. Every count takes a
    // new snapshot and thus sees the meter as it is then.
    display.setSize(100, 1);
    const auto count_leds = [&](const NamedColour& colour) { return count_pixels(snapshot(display), colour.get()); };

    EXPECT_EQ(count_leds(display.inactive_clr), 42);
    meter->level = 1.0f;
    EXPECT_EQ(count_leds(display.active_clr), 42);
    EXPECT_EQ(count_leds(display.hot_clr), 8);
    meter->clipped = true;
    EXPECT_EQ(count_leds(display.clipped_clr), 42);
    EXPECT_EQ(count_leds(display.hot_clipped_clr), 2);
}

TEST_F(Displays, ANoteFollowsItsBendAndGoesWithItsRelease) {
    NoteTable table;
    juce::MPEInstrument instrument;
    // The bend range is 2 semitones. With 1280 pixels for 128 notes each semitone is 10 wide, so
    // note 60 sits at x = 600 and a full bend moves it to 620.
    instrument.enableLegacyMode(2);
    MPEWidget display(owner, table);
    display.setSize(1280, 100);
    // The order matters: the display sees only what the table has published, and the table takes
    // its notes from the instrument.
    const auto play = [&](const juce::MidiMessage& message) {
        instrument.processNextMidiEvent(message);
        table.publish(instrument);
        display.timerCallback();
    };

    play(juce::MidiMessage::noteOn(1, 60, 1.0f));
    ASSERT_EQ(display.getNumChildComponents(), 1);
    auto& note = dynamic_cast<NoteComponent&>(*display.getChildComponent(0));
    EXPECT_FALSE(is_blank(snapshot(note)));
    EXPECT_NEAR(note.get_position().x, 600.0f, 0.1f);

    play(juce::MidiMessage::pitchWheel(1, 16383));
    play(juce::MidiMessage::controllerEvent(1, 74, 127));
    EXPECT_LT(note.get_position().getDistanceFrom({620.0f, 30.0f}), 0.1f);

    // The release deletes the component, so note must not be used from here on.
    play(juce::MidiMessage::noteOff(1, 60));
    EXPECT_EQ(display.getNumChildComponents(), 0);
}

struct LayerDisplays : Displays {
    LayerDisplays() {
        grains.setSize(600, 200);
        waves.setSize(600, 200);
    }

    // The order of these members counts: grains needs the store, and waves needs grains.
    const std::shared_ptr<GrainPositions> store = std::make_shared<GrainPositions>(1200);
    GrainDisplay grains{owner, store};
    WaveDisplay waves{owner, grains};
};

TEST_F(LayerDisplays, ADragFansTheLayersOutAndADoubleClickRepaintsThemClosed) {
    TestWindow window(waves);
    window.drag({waves, {300, 199}}, {0, -250});
    EXPECT_NEAR(waves.lane_offset(), 23.33f, 0.01f);
    // The fanned layers take 600 - 460 = 140 pixels of width, six times the offset of 23.33.
    EXPECT_EQ(waves.image_area().toNearestInt(), juce::Rectangle(0, 84, 460, 116));

    window.take_repaints();
    window.double_click(waves);
    EXPECT_EQ(waves.lane_offset(), 0.0f);
    EXPECT_FALSE(window.take_repaints().isEmpty());
}

TEST_F(LayerDisplays, ASilentLaneIsNotDrawnAndSteadyGainsCostNoRepaint) {
    waves.set_lane_image(2, render_envelope_image(Activation({1.0f, 0.2f}).summarize(100, 20), juce::Colours::blue),
                         false);
    EXPECT_FALSE(is_blank(snapshot(waves)));

    TestWindow window(waves);
    // Lane 2 is the only one with an image, so its gain of 0 leaves nothing to draw. The second
    // callback gets the same gains and must not repaint.
    waves.gains_source = [] { return WaveDisplay::LaneGains{1, 1, 0, 1, 1, 1}; };
    waves.timerCallback();
    EXPECT_TRUE(is_blank(snapshot(waves)));
    window.take_repaints();
    waves.timerCallback();
    EXPECT_TRUE(window.take_repaints().isEmpty());
}

TEST_F(LayerDisplays, GrainsAreAskedForOnlyAfterTheLastOnesWereDrawn) {
    TestWindow window(grains);
    const auto tick_repaints = [&] {
        window.take_repaints();
        grains.timerCallback();
        return !window.take_repaints().isEmpty();
    };

    for (int i = 0; i < 1200; ++i)
        store->add(0, {0.5f, 0, 0.5f});
    // The first two ticks with new grains repaint nothing; the third one does. requested stays
    // false until the snapshot actually paints the grains, and exchange(false) reads the flag and
    // resets it for the next step.
    EXPECT_FALSE(tick_repaints());
    EXPECT_FALSE(tick_repaints());
    EXPECT_TRUE(tick_repaints());
    EXPECT_FALSE(store->requested);
    EXPECT_FALSE(is_blank(snapshot(grains).getClippedImage({298, 142, 16, 16})));
    EXPECT_TRUE(store->requested.exchange(false));

    store->clear();
    EXPECT_TRUE(tick_repaints());
    EXPECT_TRUE(is_blank(snapshot(grains)));
    EXPECT_TRUE(store->requested.exchange(false));
    // With nothing to draw no paint follows, so here the tick itself makes the request; otherwise
    // new grains would never be asked for.
    EXPECT_FALSE(tick_repaints());
    EXPECT_TRUE(store->requested);
}

TEST_F(Displays, TheFlowerMatchesOnlyANearPetalAndOnlyOnceItHasColours) {
    TimbreFlower flower(owner);
    const auto match = [&](const TimbreParams& timbre) {
        flower.select_nearest(timbre);
        return flower.get_selected_petal();
    };

    // Without a base colour nothing matches, not even the timbre that gives petal 4 afterwards.
    EXPECT_EQ(match({}), -1);
    flower.set_base_colour(juce::Colours::orange);
    EXPECT_EQ(match({}), 4);
    EXPECT_EQ(match(TimbreFlower::petal_params(167)), 167);
    EXPECT_EQ(match({1.0, 0.0, 1.0, 1.0}), -1);
    EXPECT_NEAR(TimbreFlower::petal_params(0).straighten, 0.679, 0.001);
}

TEST_F(Displays, AStrokeHandsOverItsCurveInEitherDirection) {
    ActivationDisplay display(owner, 0);
    display.setSize(200, 100);
    std::vector<Activation> drawn;
    display.on_commit = [&](const Activation& curve) { drawn.push_back(curve); };

    TestWindow window(display);
    // Height maps to value in a straight line: y = 75 is 0 and y = 15 is 1, so halfway along, at y
    // = 45, the curve is 0.5. The top edge is 1.25, and the third stroke, which leaves the display
    // upwards, goes no higher.
    window.drag({display, {50, 75}}, {100, -60});
    window.drag({display, {150, 15}}, {-100, 60});
    window.drag({display, {50, 0}}, {100, -40});
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[0].value_at(0.5f), 0.5f, 0.02f);
    EXPECT_NEAR(drawn[1].value_at(0.5f), 0.5f, 0.02f);
    EXPECT_NEAR(drawn[2].max_value(), 1.25f, 0.001f);
    EXPECT_EQ(drawn[0].value_at(0.9f), 0.0f);
    // The curve is only handed to on_commit; the display keeps its default.
    EXPECT_TRUE(display.get_curve().is_default());
}

TEST_F(Displays, InTheSideBarAThumbnailDragsBothUnlessAKeyIsHeld) {
    // JUCE looks for a DragAndDropContainer among the parents of the dragged component, so the dot
    // has to sit inside one.
    struct Container : juce::Component, juce::DragAndDropContainer {
        void dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& drag) override {
            payload = drag.description;
        }
        juce::var payload;
    } container;
    TimbreDot dot(owner, 3);
    container.setSize(100, 100);
    container.addAndMakeVisible(dot);
    dot.setSize(50, 50);
    TestWindow window(container);
    const auto dragged = [&](int keys) {
        window.drag(dot, {20, 0}, keys);
        // A drag may end only after the mouse is released, and the next one must not begin before
        // that.
        EXPECT_TRUE(pump_until([&] { return !container.isDragAndDropActive(); }));
        return container.payload[0].toString() + container.payload[1].toString() + container.payload[2].toString();
    };

    EXPECT_EQ(dragged(0), "Timbre::this3");
    dot.sidebar = 1.0f;
    dot.source_path = juce::File::getCurrentWorkingDirectory().getChildFile("a.tarvo").getFullPathName();
    EXPECT_EQ(dragged(0), "TimbreAndEnv::" + dot.source_path + "3");
    // Shift reduces the drag to the timbre alone; the path and the index stay the same.
    EXPECT_EQ(dragged(SHIFT_KEY), "Timbre::" + dot.source_path + "3");
}

} // namespace
} // namespace zent
