/*
 * Keeps the thumbnails used last, up to `CAPACITY`, in a map whose entries point to their place in
 * a list ordered by use. Each request takes the entry out and puts it in again at the front, and
 * whatever stands at the back goes when there is one too many. A missing picture is made by
 * reading the patch through a `PatchExtractor` and handing its envelopes, colours and gains to
 * `render`.
 */
#include "patches/patch_display_cache.h"

#include "patches/patch_extractor.h"
#include "storage/file_names.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

constexpr int SEGMENTS = 60;
constexpr int SAMPLES_PER_SEGMENT = 20;

} // namespace

PatchDisplayCache::PatchDisplayCache(const Logging& owner, std::shared_ptr<LaneSrcResolver> lane_resolver)
    : Logging(owner), resolver(std::move(lane_resolver)) {}

std::shared_ptr<juce::Image> PatchDisplayCache::get_thumbnail(const juce::String& path) {
    const auto found = images.find(path);
    auto image = found != images.end() && found->second.image != nullptr ? found->second.image : create_thumbnail(path);

    remove(path);
    recency.push_front(path);
    images.emplace(path, Entry{image, recency.begin()});
    if (images.size() > CAPACITY)
        remove(juce::String(recency.back()));
    // The path is copied because `remove` takes a reference and erases the list node that holds
    // the original.
    return image;
}

void PatchDisplayCache::remove(const juce::String& path) {
    if (const auto found = images.find(path); found != images.end()) {
        recency.erase(found->second.place);
        images.erase(found);
    }
}

std::shared_ptr<juce::Image> PatchDisplayCache::create_thumbnail(const juce::String& path) const {
    const auto fail = [this](const juce::String& reason) {
        error(reason);
        return nullptr;
    };

    PatchExtractor patch(resolver);
    if (!patch.read(file_from_path(path)))
        return fail("Cant create thumb: " + patch.get_error());
    if (!patch.lane_state_tree().isValid())
        return fail("Cant resolve lanes for " + path);

    juce::Array<ActivationSummary> summaries;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto env = patch.get_activation(lane);
        // One lane without an envelope gives up the whole picture, so `render` gets a summary for
        // every lane, in lane order.
        if (env == nullptr)
            return fail("Can't extract env for layer " + juce::String(lane) + " in file " + path);
        summaries.add(env->summarize(SEGMENTS, SAMPLES_PER_SEGMENT));
    }
    jassert(render != nullptr);
    return std::make_shared<juce::Image>(render(summaries, patch.get_display_data(), patch.get_lane_gains()));
}

} // namespace zent
