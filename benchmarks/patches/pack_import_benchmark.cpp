#include "lanes/lane_src_resolver.h"
#include "patches/content_folders.h"
#include "patches/packs/take_downloads.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/fresh_home.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace zent {
namespace {

constexpr int NUM_FILES = 5000;

/// A pack of small patches in 100 folders, as a user's download of a large library has it, written once.
const juce::File& many_files_archive() {
    static const auto archive = [] {
        const auto file = juce::File::createTempFile(".zip");
        juce::ZipFile::Builder builder;
        juce::Random random(7);
        for (int index = 0; index < NUM_FILES; ++index) {
            juce::String text;
            for (int i = 0; i < 40; ++i)
                text << random.nextInt(1000) << ' ';
            builder.addEntry(new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 6,
                             "Many/bank " + juce::String(index / 50) + "/patch " + juce::String(index) + ".tarvo",
                             juce::Time(2024, 0, 1, 0, 0));
        }
        juce::MemoryOutputStream bytes;
        builder.writeToStream(bytes, nullptr);
        file.replaceWithData(bytes.getData(), bytes.getDataSize());
        return file;
    }();
    return archive;
}

/// A home of its own for each run, kept until the end: some disks, such as ext4 without a journal, take a new file
/// slowly for a minute where thousands were just deleted, which a user's first install of a pack never meets.
const juce::File& new_home() {
    static std::vector<std::unique_ptr<FreshHome>> homes;
    return homes.emplace_back(std::make_unique<FreshHome>())->dir;
}

/// Until the pack is in its place and the download gone, from an archive that was finished a minute ago. Aim: at most
/// 3 times `unzip` of the same archive onto the same disk.
void install_a_pack_of_many_files(benchmark::State& run) {
    const auto& archive = many_files_archive();
    for (auto _ : run) {
        run.PauseTiming();
        new_home();
        downloads_dir().createDirectory();
        const auto download = downloads_dir().getChildFile("Many-PackTarvo.zip");
        archive.copyFileTo(download);
        download.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::minutes(1));
        const Logging log;
        const auto settings = open_settings_file();
        LaneSrcResolver resolver{log};
        ContentFolders folders{*settings, resolver, log};
        run.ResumeTiming();

        take_downloads(folders, log);

        run.PauseTiming();
        if (download.exists() ||
            packs_dir().getChildFile("Many").findChildFiles(juce::File::findFiles, true).size() != NUM_FILES)
            return run.SkipWithError("the pack was not installed");
        run.ResumeTiming();
    }
}
BENCHMARK(install_a_pack_of_many_files)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

/// The same archive taken apart by `unzip` into the same disk, for the row above to be measured against.
void unzip_a_pack_of_many_files(benchmark::State& run) {
    const auto& archive = many_files_archive();
    const auto command = "unzip -q " + archive.getFullPathName().quoted() + " -d ";
    for (auto _ : run) {
        run.PauseTiming();
        const auto target = new_home().getChildFile("unzipped");
        run.ResumeTiming();
        if (std::system((command + target.getFullPathName().quoted()).toRawUTF8()) != 0)
            return run.SkipWithError("unzip failed, or is missing");
    }
}
BENCHMARK(unzip_a_pack_of_many_files)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace zent
