/*
 * Copies the lane sources that a folder's patches use into one lane folder and, for a pack, then
 * takes the embedded samples out of those patches. Two passes go over the same file list: `gather`
 * runs for each patch first, since `strip_samples` compares against the files that are in the lane
 * folder by then. Both read into the one `PatchExtractor` of `Collection` and add to its one
 * result, so a failure becomes an error line and the run goes on with the next patch.
 */
#include "patches/packs/lane_source_collection.h"

#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state.h"
#include "patches/patch_extractor.h"
#include "state/the_state.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/whole_file.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

namespace zent {
namespace {

/// Null for a lane that has no record, or neither identifier nor samples.
std::shared_ptr<LaneSrc> used_source(const PatchExtractor& patch, int lane) {
    auto source = patch.get_lane_src(lane);
    return source != nullptr && (source->has_samples() || !source->lacks_id()) ? source : nullptr;
}

juce::String lane_of_patch(int lane, const juce::File& file) {
    return juce::String(lane) + " for patch " + file.getFullPathName();
}

struct Collection {
    void gather(const juce::File& file) {
        if (!patch.read(file))
            return result.errors.add("Could not open patch " + file.getFullPathName());

        ++result.patch_count;
        // A source used by several patches is written once: the later ones find its file and leave
        // it alone.
        for (int lane = 0; lane < NUM_LANES; ++lane) {
            const auto stored = used_source(patch, lane);
            if (stored == nullptr)
                continue;

            const auto source = resolver->resolve(stored);
            if (!source->has_samples())
                result.errors.add("Could not resolve save lane source " + lane_of_patch(lane, file));
            else if (!source->desc.get_file_in_dir(lane_folder).exists() && !source->save_in_dir(lane_folder))
                report_unsaved(lane, file);
        }
    }

    void strip_samples(const juce::File& file) {
        if (!patch.read(file) || !patch.lane_state_tree().isValid() || !patch.has_lane_samples())
            return;

        for (int lane = 0; lane < NUM_LANES; ++lane) {
            const auto source = used_source(patch, lane);
            if (source == nullptr)
                continue;
            // One lane that does not read back leaves the whole patch file as it was, since the
            // only write comes after the loop. Lanes already changed by then are changed in memory
            // only.
            if (!reads_back(*source))
                return report_unsaved(lane, file);

            // So that the patch still sounds before the pack is registered.
            resolver->store(source);
            patch.lane_state_tree().setProperty(lane_property(ids::TARVO_LANE_SOURCES, lane),
                                                record_to_var(*make_lane_src_with_desc(*source)), nullptr);
        }

        // The patch takes the name of its file, whatever name it held before.
        const auto name = make_legal_name(file.getFileNameWithoutExtension(), TheState::DEFAULT_PATCH_NAME);
        patch.get_tree().getChildWithName(ids::PARTS).setProperty(ids::PATCH_NAME, name, nullptr);
        if (write_tree_file(file, patch.get_tree()).wasOk())
            log.write("Resaved " + file.getFullPathName());
        else
            result.errors.add("Could not resave patch " + file.getFullPathName());
    }

    // The file's presence is not enough: `gather` leaves an existing one as it is, so it may hold
    // another source or differ in content. A source without samples of its own has nothing to
    // compare beyond the uuid.
    bool reads_back(const LaneSrc& source) const {
        const auto filed = load_lane_src(source.desc.get_file_in_dir(lane_folder));
        if (filed == nullptr || !filed->has_samples() || filed->desc.uuid != source.desc.uuid)
            return false;
        return !source.has_samples() ||
               (same_bits(filed->samples, source.samples) && same_bits(filed->org_act.values, source.org_act.values));
    }

    // Both passes can fail on the same lane of the same patch, which gives one line, not two.
    void report_unsaved(int lane, const juce::File& file) {
        result.errors.addIfNotAlreadyThere("Could not save lane source " + lane_of_patch(lane, file));
    }

    const juce::File& lane_folder;
    const std::shared_ptr<LaneSrcResolver>& resolver;
    const Logging& log;
    // Built from `resolver`, so it has to stay declared after it.
    PatchExtractor patch{resolver};
    CollectResult result{};
};

} // namespace

CollectResult collect_lane_sources(const juce::File& folder, const juce::File& lane_folder, bool make_pack,
                                   const std::shared_ptr<LaneSrcResolver>& resolver, const Logging& log) {
    const auto files = list_matching_files(folder, true, juce::StringArray(PATCH_FILE_EXTENSION));
    Collection collection{lane_folder, resolver, log};
    for (const auto& file : files)
        collection.gather(file);
    if (make_pack)
        for (const auto& file : files)
            collection.strip_samples(file);
    return collection.result;
}

} // namespace zent
