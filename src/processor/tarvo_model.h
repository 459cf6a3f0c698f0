#pragma once

#include "core/signal.h"
#include "patches/patch_entry.h"
#include "processor/model.h"
#include "processor/output_stage.h"
#include "processor/uix_state.h"
#include "storage/favourites_list.h"

#include <atomic>
#include <memory>

namespace zent {

class ContentFolders;
class FxStripState;
class AudioIntake;
class DecompositionJob;
struct LaneAccess;
class LaneJobs;
class LaneSrcResolver;
class LaneSrcStateManager;
class PatchDisplayCache;
struct PluginParam;
class TarvoSynth;
class VoiceResetOnLoad;
enum class PatchLoad;

/// Owns the instrument's objects and connects them. The work is theirs: an operation here only forwards. Members are
/// made in the order in which they stand here, and go in the reverse order.
class TarvoModel : public Model, public Receiver {
public:
    explicit TarvoModel(PluginProcessor& processor);
    ~TarvoModel() override;

    void prepare(double sample_rate) override;
    void reset() override;
    void render(juce::MidiBuffer& midi, int num_samples) override;
    void request_stop() override { stop_requested = true; }
    bool uses_xml_state() const override { return false; }

    /// Starts to decompose the file into the six lanes, and cancels a decomposition that is running. The result is one
    /// undo step. Null, with nothing started, unless the path names a file.
    std::shared_ptr<DecompositionJob> run_decomposer(const juce::String& path);
    std::shared_ptr<DecompositionJob> decompose_audio_file(const juce::File& file);

    /// Makes the file the lane's source at once, in one undo step. An unusable file changes nothing.
    void set_lane_source_from_audio_file(int lane, const juce::File& file);

    /// The lane jobs that are queued or running. Any thread.
    int count_lane_jobs() const;

    /// Ends the sounding notes and rebuilds all lanes, also when it fails. `keep_file` makes it `TheState::patch_file`.
    PatchLoad try_load_patch(const juce::File& file, bool keep_file);
    /// Whether it loaded.
    bool load_patch(const juce::File& file, bool keep_file);
    bool load_init_patch();
    /// Tells the user how it went.
    bool save_patch(const juce::File& file);
    /// The file last loaded or saved, or else the one that the patch's name gives in the save folder.
    juce::File get_current_patch_file() const;

    /// For `LaneExchange` and the readers of drag payloads.
    LaneAccess get_lane_access();

    // The browser's lists; `filtered` applies the folder filters of `ui_state`.
    juce::Array<PatchFolder> get_patch_folders(bool filtered) const;
    juce::Array<PatchEntry> list_patches(const juce::Array<PatchFolder>& folders, bool favourites_only,
                                         bool sort_per_folder) const;
    juce::Array<PatchEntry> list_all_patches(bool filtered, bool favourites_only, bool sort_per_folder) const;

    // Folders and packs, as `ContentFolders` and the headers in `patches/packs` describe them.
    juce::File get_user_patch_save_dir() const;
    juce::StringArray get_patch_search_dirs() const;
    void update_lane_src_dirs();
    juce::Array<juce::File> get_pack_dirs() const;
    juce::StringArray get_pack_lane_src_dirs() const;
    int count_existing_packs() const;
    bool asks_for_pack() const;
    juce::File make_pack_dir(const juce::String& name) const;
    /// False when the settings file could not be written, and the list is as it was.
    bool register_pack(const juce::File& folder);
    bool unregister_pack(const juce::File& folder);
    /// Finishes or undoes a pack install that an instance left half done when it ended, and takes the packs in the
    /// downloads folder, as `take_downloads.h` describes.
    void take_downloads();

    /// Never cleared. Any thread.
    std::atomic<bool> stop_requested{false};

    /// Holds the two meters, `peak_left` and `peak_right`.
    OutputStage output_stage;

    const std::shared_ptr<LaneSrcResolver> resolver;
    const std::unique_ptr<ContentFolders> content_folders;
    const std::unique_ptr<PatchDisplayCache> patch_display_cache;
    const std::shared_ptr<LaneSrcStateManager> lane_manager;
    const std::unique_ptr<LaneJobs> lane_jobs;
    const std::shared_ptr<FxStripState> fx_strip;
    const std::shared_ptr<TarvoSynth> synth;

    UixState ui_state;
    FavouritesList favourites;

    /// Emitted with the file before a patch is saved to it.
    Signal<juce::File> on_patch_save;

private:
    void register_parts();
    void connect_synth();

    const std::unique_ptr<VoiceResetOnLoad> voice_reset_on_load;
    const std::unique_ptr<AudioIntake> audio_intake;
    const std::shared_ptr<PluginParam> master_gain_param;
};

} // namespace zent
