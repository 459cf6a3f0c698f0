/*
 * Times three stages of the text-driven UI separately: parsing layout text, building a component
 * tree from it, and painting that tree. Synthetic text goes into a TestOwner's layout reader, and
 * Grid then builds its root from that reader, so parsing has to come before a Grid is made.
 */
#include "support/params/param_rig.h"
#include "support/uikit/test_owner.h"
#include "uikit/opengl/ogl_layout.h"
#include "uikit/ui_kit.h"

#include <benchmark/benchmark.h>

namespace zent {

namespace {

constexpr int NUM_MACROS = 21;
constexpr int NODES_PER_ROW = 20;

/// A grid of labels, sliders, choices and buttons, with lines as long as those of the editor's text.
juce::String grid_text(int num_nodes) {
    const char* const widgets[] = {
        R"(Label text="GRAIN SIZE" text_h=0.4)", R"(Slider style="bar" sync_to="master_gain")",
        R"(Choice text_h=0.5 sync_to="lane_0_grain_dir")", R"(TextButton text="SYNC" text_h=0.4 draw_border=1)"};
    juce::String text;
    for (int macro = 0; macro < NUM_MACROS; ++macro)
        text << "SET margins_" << macro << " L=0.1 R=0.1 T=0.05 B=0.1 S=0.01 V=0.01\n";

    text << "NL=grid\n    VL\n";
    for (int node = 0; node < num_nodes; ++node) {
        // Every 20th node opens a row instead of adding a widget, so 400 nodes give 20 rows of 19
        // widgets. Node 0 opens the first row; node 27 becomes widgets[3] with margins_6.
        if (node % NODES_PER_ROW == 0)
            text << "        HL\n";
        else
            text << "            " << widgets[node % 4] << " margins_" << node % NUM_MACROS
                 << R"( tooltip="Click or drag to change what this does.")"
                 << "\n";
    }
    return text;
}

struct Grid {
    explicit Grid(TestOwner& owner) : root(kit.make<OGL_Layout>("grid", owner)) {
        owner.layout_reader().add_kit(kit);
        root.setSize(1120, 800);
        root.update_layout();
    }

    // Must stay declared above root: members initialise in declaration order, and root refers to
    // what kit.make returns.
    UiKit kit{"grid"};
    OGL_Layout& root;
};

void parse_1000_lines(benchmark::State& state) {
    TestOwner owner;
    const auto text = grid_text(1000);
    for (auto _ : state)
        owner.layout_reader().parse(text);
    state.counters["kB"] = text.length() / 1000.0;
}
BENCHMARK(parse_1000_lines)->Unit(benchmark::kMillisecond);

void build_and_lay_out_400_nodes(benchmark::State& state) {
    TestOwner owner;
    owner.layout_reader().parse(grid_text(400));
    // Each pass also destroys its Grid, so teardown is part of the measured time.
    for (auto _ : state)
        const Grid grid(owner);
}
BENCHMARK(build_and_lay_out_400_nodes)->Unit(benchmark::kMillisecond);

void paint_400_nodes(benchmark::State& state) {
    // Declared before the grid, so the registry handed to sync_all outlives it.
    ParamRig rig;
    TestOwner owner;
    owner.layout_reader().parse(grid_text(400));
    Grid grid(owner);
    grid.kit.sync_all({}, *rig.registry);

    juce::Image image(juce::Image::RGB, 1120, 800, true);
    for (auto _ : state) {
        juce::Graphics g(image);
        grid.root.paintEntireComponent(g, true);
    }
}
BENCHMARK(paint_400_nodes)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace zent
