/*
 * Changes the list of sources by copying it, editing the copy and publishing that, so a list which
 * the audio thread is walking is never altered. Sources are retired before the list without them
 * is published.
 */
#include "modulation/mod_src_provider.h"

#include <algorithm>

namespace zent {

ModSrcProvider::ModSrcProvider() {
    // `dispatch` dereferences the list without a check, so there has to be one, even if empty,
    // from the start.
    sources.init(std::make_shared<Sources>());
}

ModSrcProvider::~ModSrcProvider() {
    shut_down();
}

void ModSrcProvider::add_mod_src(std::shared_ptr<IModSrc> source) {
    // Held from reading the rate until the new list is published: a rate set meanwhile on another
    // thread is either read here or reaches the source through the list.
    const std::scoped_lock locked(rate_mutex);
    source->set_clock(&sample_counter);
    if (sample_rate > 0.0)
        source->set_sample_rate(sample_rate);

    auto list = get_sources();
    list.push_back(std::move(source));
    sources.set(std::make_shared<Sources>(std::move(list)));
}

void ModSrcProvider::remove_mod_src(const juce::String& uuid) {
    auto list = get_sources();
    const auto found = std::ranges::find(list, uuid, &IModSrc::uuid);
    if (found == list.end())
        return;

    (*found)->retire();
    list.erase(found);
    sources.set(std::make_shared<Sources>(std::move(list)));
}

void ModSrcProvider::shut_down() {
    // Connections end first, so that no later tree change puts a source into the emptied list. A
    // second call, as from the destructor, finds no sources left to retire.
    unlink_all();
    for (const auto& source : get_sources())
        source->retire();
    sources.set(std::make_shared<Sources>());
}

std::shared_ptr<IModSrc> ModSrcProvider::find_mod_src(const juce::String& uuid) const {
    const auto list = sources.get();
    const auto found = std::ranges::find(*list, uuid, &IModSrc::uuid);
    return found == list->end() ? nullptr : *found;
}

void ModSrcProvider::set_sample_rate(double new_rate) {
    const std::scoped_lock locked(rate_mutex);
    sample_rate = new_rate;
    for (const auto& source : get_sources())
        source->set_sample_rate(new_rate);
}

} // namespace zent
