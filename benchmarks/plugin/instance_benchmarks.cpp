#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/mounts_linux.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "toolkit/hosted_plugin.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace zent {
namespace {

/// With the host's scan of the bundle. Aim: at most 300 ms.
void make_an_instance(benchmark::State& run) {
    for (auto _ : run) {
        std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
        run.PauseTiming();
        plugin.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(make_an_instance)->Unit(benchmark::kMillisecond)->UseRealTime();

/// As many zeros as asked for, without holding them.
class Zeros : public juce::InputStream {
public:
    explicit Zeros(juce::int64 length) : length(length) {}

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 new_position) override {
        position = std::clamp<juce::int64>(new_position, 0, length);
        return true;
    }
    int read(void* bytes, int num_bytes) override {
        const auto size = static_cast<int>(std::min<juce::int64>(num_bytes, length - position));
        std::memset(bytes, 0, static_cast<std::size_t>(size));
        position += size;
        return size;
    }

private:
    const juce::int64 length;
    juce::int64 position = 0;
};

enum class Refused { ONCE_INFLATED, FOR_A_NAME, FOR_ITS_PLACE };

/// 1 GiB of zeros, and then an entry whose bytes do not match its checksum: it is refused only once all is inflated.
/// For a name, the last entry is whole but its name is longer than any system allows, which is refused before anything
/// is inflated. For its place, the archive is whole, and only where it lies keeps it out.
void put_refused_archive(const juce::File& archive, Refused refused) {
    const char* const last = "the last entry, damaged";
    juce::ZipFile::Builder builder;
    builder.addEntry(new Zeros(juce::int64{1} << 30), 6, "Zeros/zeros", juce::Time(2020, 0, 1, 0, 0));
    builder.addEntry(new juce::MemoryInputStream(last, std::strlen(last), false), 0,
                     refused == Refused::FOR_A_NAME ? "Zeros/" + juce::String::repeatedString("x", 300) : "Zeros/last",
                     juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryOutputStream stream;
    builder.writeToStream(stream, nullptr);
    auto bytes = stream.getMemoryBlock();
    if (refused == Refused::ONCE_INFLATED)
        bytes[std::string_view(bytes.begin(), bytes.getSize()).rfind(last)] ^= 1;
    archive.replaceWithData(bytes.getData(), bytes.getSize());
    // Downloaded a while ago, so that an instance takes it as finished.
    archive.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::minutes(1));
}

/// An unpacked pack of 260 small files, all written now: an instance leaves it for a later start, as one that is still
/// being copied.
void put_unfinished_pack(const juce::File& folder) {
    folder.getChildFile("lane_sources").createDirectory();
    for (int index = 0; index < 260; ++index)
        folder.getChildFile("lane_sources/" + juce::String(index) + ".trvln").replaceWithText("samples");
}

void touch_all(const juce::File& folder) {
    const auto now = juce::Time::getCurrentTime();
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, true))
        entry.setLastModificationTime(now);
    folder.setLastModificationTime(now);
}

/// Beside an empty downloads folder (0), or beside an archive that an instance before refused after inflating all of
/// it (1), or for a name in it before inflating any of it (2), or beside a whole archive in a read-only downloads
/// folder, which no instance can set aside (3), or beside an unpacked pack that is not finished (4). Aim: the archive
/// costs next to nothing, since it is not read again, and the unfinished pack a look at its times.
void make_an_instance_beside(benchmark::State& run) {
    const FreshHome home;
    downloads_dir().createDirectory();
    std::optional<ReadOnlyFolder> read_only;
    const auto unfinished = downloads_dir().getChildFile("Strings");
    if (run.range(0) == 4) {
        put_unfinished_pack(unfinished);
    } else if (run.range(0) != 0) {
        put_refused_archive(downloads_dir().getChildFile("Zeros-PackTarvo.zip"),
                            static_cast<Refused>(run.range(0) - 1));
        if (run.range(0) == 3 && !read_only.emplace(downloads_dir()).is_read_only())
            return run.SkipWithError("a read-only downloads folder needs root");
        const auto started = juce::Time::getMillisecondCounterHiRes();
        HostedPlugin first(built_bundle());
        run.counters["first_refusal_s"] = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    }
    for (auto _ : run) {
        std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
        run.PauseTiming();
        plugin.reset();
        if (run.range(0) == 4)
            touch_all(unfinished); // Still being written, however long the run.
        run.ResumeTiming();
    }
    if (!refused_downloads_file().existsAsFile() && run.range(0) != 0 && run.range(0) != 4)
        run.SkipWithError("the archive was not refused");
    if (run.range(0) == 4 && !unfinished.isDirectory())
        run.SkipWithError("the unfinished pack was taken");
}
BENCHMARK(make_an_instance_beside)
    ->ArgName("refused_archive")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Until all six lanes of the start patch are playable. Aim: at most 1.5 s.
void start_up_to_sound(benchmark::State& run) {
    const auto source_ids = start_patch_source_ids();
    for (auto _ : run) {
        run.PauseTiming();
        const FreshHome home;
        run.ResumeTiming();
        std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
        while (!are_lanes_ready(source_ids))
            juce::Thread::sleep(5);
        run.PauseTiming();
        plugin.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(start_up_to_sound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// Every load changes all 212 host parameters. Aim: at most 50 ms.
void load_a_state(benchmark::State& run) {
    HostedPlugin plugin(built_bundle());
    std::array<juce::MemoryBlock, 2> states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (int index = 0; index < 212; ++index)
            plugin.instance().getParameters()[index]->setValue(i == 0 ? 0.3f : 0.7f);
        plugin.render(256);
        states[i] = plugin.get_state();
    }

    std::size_t next = 0;
    for (auto _ : run)
        plugin.set_state(states[next++ % states.size()]);
}
BENCHMARK(load_a_state)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zent
