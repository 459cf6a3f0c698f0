// What an instance adds to its host's resident memory: with lanes of 30 s of stereo ready, once closed, and while a
// recording is dropped. Each is measured in a fresh process of this program, which hosts the built plug-in as a host
// does, so that nothing that ran before shows in the figures and the allocator has only what the instance left it.

#include "decomposition/decomposition_job.h"
#include "platform/data_roots.h"
#include "processor/tarvo_model.h"
#include "storage/tree_reader.h"
#include "support/audio_files.h"
#include "support/fresh_process.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "support/processor/processor_rig.h"
#include "support/recordings.h"
#include "toolkit/hosted_plugin.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>

namespace zent {
namespace {

constexpr int LANE_SECONDS = 30;
constexpr double RATE = 48000.0;
constexpr int NUM_SAMPLES = LANE_SECONDS * static_cast<int>(RATE);
constexpr double BYTES_PER_MB = 1e6;
/// The float samples of one stereo lane.
constexpr double LANE_MB = 2.0 * NUM_SAMPLES * sizeof(float) / BYTES_PER_MB;
/// Long enough for the release pool to let go of what the instance replaced.
constexpr int SETTLE_MS = 2500;
constexpr int READY_TIMEOUT_MS = 300'000;

/// A figure of this process's own status, in MB.
double status_mb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kib = 0;
    while (status >> word)
        if (word == key + ":")
            status >> kib;
    return kib * 1024 / BYTES_PER_MB;
}

double resident_mb() {
    return status_mb("VmRSS");
}

/// What the allocator has handed out and not had back, in MB: the rest of its share of the resident memory is freed
/// memory that it keeps.
double heap_in_use_mb() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / BYTES_PER_MB;
}

/// From here on, the peak is counted from the resident memory of now.
void reset_peak_resident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_resident_mb() {
    return status_mb("VmHWM");
}

/// Noise has the most spectral peaks, so it is the slowest sound to homogenize.
TimbreParams timbre_of(bool homogenizes) {
    return homogenizes ? TimbreParams(0, 0.5, 1, 0) : TimbreParams();
}

/// The plug-in, as a host holds it once it has scanned it: it loads a state of `lanes` lanes of 30 s stereo noise over
/// the start patch, and is closed. Arguments: the number of lanes, and "homogenized" for a timbre whose mix takes the
/// homogenized version.
void host_lanes(const juce::StringArray& arguments) {
    const int num_lanes = arguments[0].getIntValue();
    const bool homogenizes = arguments[1] == "homogenized";

    // A host scans a plug-in before it makes an instance, and keeps its library loaded from then on.
    const double before_scan = resident_mb();
    {
        juce::OwnedArray<juce::PluginDescription> types;
        juce::VST3PluginFormat().findAllTypesForFile(types, built_bundle().getFullPathName());
    }
    pump_for(SETTLE_MS);
    const double before_instance = resident_mb();
    const double heap_before_instance = heap_in_use_mb();
    std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
    const InstanceLog log;
    if (!pump_until([&] { return log.are_lanes_ready(start_patch_source_ids()); }, READY_TIMEOUT_MS))
        throw std::runtime_error("the start patch was never playable");
    pump_for(SETTLE_MS);
    plugin->render(4096);
    const double with_instance = resident_mb();
    const double heap_with_instance = heap_in_use_mb();

    juce::StringArray source_ids;
    {
        const auto state = read_tree(plugin->get_state());
        for (int lane = 0; lane < num_lanes; ++lane) {
            put_lane_src(state, lane, make_stereo_lane_src(NUM_SAMPLES, lane + 1));
            put_lane_record(state, ids::TARVO_LANE_TIMBRE_PARAMS, lane, timbre_of(homogenizes));
            source_ids.add(stored_lane_src(state, lane).desc.uuid);
        }
        juce::MemoryOutputStream bytes;
        state.writeToStream(bytes);
        reset_peak_resident();
        const auto since = InstanceLog::length();
        const auto started = juce::Time::getMillisecondCounterHiRes();
        plugin->set_state(bytes.getMemoryBlock());
        bytes.reset();
        if (!pump_until([&] { return log.are_lanes_ready(source_ids, since); }, READY_TIMEOUT_MS))
            throw std::runtime_error("the lanes were never playable");
        report_figure("ready_s", (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0);
    }
    pump_for(SETTLE_MS);
    // The audio thread lets go of the former samples at its next block.
    plugin->render(4096);
    pump_for(SETTLE_MS);
    report_figure("peak_added_mb", peak_resident_mb() - with_instance);
    report_figure("added_mb", resident_mb() - with_instance);
    report_figure("heap_added_mb", heap_in_use_mb() - heap_with_instance);

    plugin.reset();
    pump_for(SETTLE_MS);
    report_figure("instance_mb", with_instance - before_instance);
    report_figure("kept_after_closing_mb", resident_mb() - before_instance);
    report_figure("kept_after_closing_unscanned_mb", resident_mb() - before_scan);
    report_figure("heap_kept_after_closing_mb", heap_in_use_mb() - heap_before_instance);
}
const bool host_lanes_known = register_fresh_process("host_lanes", host_lanes);

void finish_jobs(ProcessorRig& rig) {
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }, READY_TIMEOUT_MS))
        throw std::runtime_error("the lane jobs never ended");
    pump_messages();
    rig.render(4096);
}

/// An instance in this process, as the editor's drop does it: a recording of 30 s decomposed into six lanes, which are
/// then made playable.
void drop_recording(const juce::StringArray&) {
    const auto file = user_home_root().getChildFile("dropped.wav");
    {
        const auto sound = long_recording(LANE_SECONDS, RATE);
        write_audio_file(file, {sound.left, sound.right}, RATE);
    }
    ProcessorRig rig;
    finish_jobs(rig);
    pump_for(SETTLE_MS);
    const double before = resident_mb();
    const double heap_before = heap_in_use_mb();
    reset_peak_resident();

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto job = rig.model.decompose_audio_file(file);
    if (job == nullptr || !pump_until([&] { return job->has_ended(); }, READY_TIMEOUT_MS))
        throw std::runtime_error("the decomposition did not end");
    finish_jobs(rig);
    report_figure("ready_s", (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0);
    pump_for(SETTLE_MS);
    rig.render(4096);
    pump_for(SETTLE_MS);
    report_figure("peak_added_mb", peak_resident_mb() - before);
    report_figure("added_mb", resident_mb() - before);
    report_figure("heap_added_mb", heap_in_use_mb() - heap_before);
}
const bool drop_recording_known = register_fresh_process("drop_recording", drop_recording);

void count_figures(benchmark::State& run, const char* measure, const juce::StringArray& arguments) {
    Figures figures;
    for (auto _ : run)
        figures = run_in_fresh_process(measure, arguments);
    for (const auto& [name, value] : figures)
        run.counters[name] = value;
    run.counters["lane_samples_mb"] = LANE_MB;
}

/// Arguments: the number of lanes, and whether their mix takes the homogenized version.
void lanes_in_a_host(benchmark::State& run) {
    count_figures(run, "host_lanes", {juce::String(run.range(0)), run.range(1) != 0 ? "homogenized" : "neutral"});
    run.counters["samples_mb"] = static_cast<double>(run.range(0)) * LANE_MB;
}
BENCHMARK(lanes_in_a_host)
    ->ArgNames({"lanes", "homogenized"})
    ->Args({6, 0})
    ->Args({1, 0})
    ->Args({6, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void drop_30_s(benchmark::State& run) {
    count_figures(run, "drop_recording", {});
}
BENCHMARK(drop_30_s)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace zent
