/*
 * Owns the screens and ends each one's connections while it is still whole, so no signal reaches a
 * half-destroyed screen.
 */
#include "screens/editor/uix_set.h"

#include "core/log.h"
#include "screens/editor/tarvo_uix.h"

namespace zent {

void UixSet::add(std::unique_ptr<TarvoUix> screen) {
    screen->set = this;
    screens.push_back(std::move(screen));
}

void UixSet::clear() {
    for (auto& screen : screens) {
        screen->unlink_all();
        screen.reset();
    }
    screens.clear();
}

void UixSet::log_failure() {
    LogFile::static_error("UixSet failed");
}

} // namespace zent
