// What a user of the development host waits for: a 30 s recording, from the start of the host until it has played it.

#include "decomposition/tarvo_nmf.h"
#include "platform/data_roots.h"
#include "support/audio_files.h"
#include "support/paths.h"
#include "support/recordings.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace zent {
namespace {

constexpr double BYTES_PER_MB = 1e6;

juce::File write_recording() {
    const auto file = user_home_root().getChildFile("recording.wav");
    const auto sound = long_recording(30, 48000);
    write_audio_file(file, {sound.left, sound.right}, sound.sample_rate);
    return file;
}

/// Until the host has rendered a note, as `scripts/run --render` would: that is when it could first be heard. With no
/// `--wait`, as a user starts it.
void host_to_first_sound(benchmark::State& run) {
    const auto recording = write_recording();
    const auto output = recording.getSiblingFile("render.wav");
    const juce::StringArray command{built_program("tarvo_host").getFullPathName(),
                                    "--render",
                                    output.getFullPathName(),
                                    "--notes",
                                    "60",
                                    "--seconds",
                                    "0.1",
                                    recording.getFullPathName()};
    for (auto _ : run) {
        juce::ChildProcess host;
        if (!host.start(command))
            return run.SkipWithError("the host did not start");
        // It names the file only once it is written.
        juce::String printed;
        char buffer[256];
        while (!printed.contains(output.getFullPathName())) {
            const int count = host.readProcessOutput(buffer, sizeof(buffer));
            if (count <= 0)
                return run.SkipWithError(("the host rendered nothing: " + printed).toRawUTF8());
            printed += juce::String::fromUTF8(buffer, count);
        }
        run.PauseTiming();
        host.waitForProcessToFinish(-1);
        run.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    run.counters["peak_resident_mb"] = static_cast<double>(usage.ru_maxrss) * 1024 / BYTES_PER_MB;
}
BENCHMARK(host_to_first_sound)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

/// Until the host says that the layers of the recording are ready: the decomposition, and then the lanes made playable
/// in the plug-in.
void host_until_layers_ready(benchmark::State& run) {
    const auto recording = write_recording();
    const juce::StringArray command{built_program("tarvo_host").getFullPathName(),
                                    "--render",
                                    recording.getSiblingFile("render.wav").getFullPathName(),
                                    "--notes",
                                    "60",
                                    "--seconds",
                                    "0.1",
                                    recording.getFullPathName()};
    for (auto _ : run) {
        juce::ChildProcess host;
        if (!host.start(command))
            return run.SkipWithError("the host did not start");
        juce::String printed;
        char buffer[256];
        while (!printed.contains("The layers are ready.")) {
            const int count = host.readProcessOutput(buffer, sizeof(buffer));
            if (count <= 0)
                return run.SkipWithError(("the layers were never ready: " + printed).toRawUTF8());
            printed += juce::String::fromUTF8(buffer, count);
        }
        run.PauseTiming();
        while (host.readProcessOutput(buffer, sizeof(buffer)) > 0) {
        }
        host.waitForProcessToFinish(-1);
        run.ResumeTiming();
    }
}
BENCHMARK(host_until_layers_ready)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

/// The decomposition alone of the same recording, as the host's instance runs it.
void host_decomposition_alone(benchmark::State& run) {
    const auto recording = write_recording();
    for (auto _ : run) {
        TarvoNMF nmf(1);
        if (!nmf.decompose_file(recording))
            return run.SkipWithError("the decomposition failed");
    }
}
BENCHMARK(host_decomposition_alone)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace zent
