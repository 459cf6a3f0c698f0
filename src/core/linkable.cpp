#include "core/linkable.h"

namespace zent {

Linkable::~Linkable() {
    Linkable::unlink_all();
}

void Linkable::link(Linkable* a, Linkable* b) {
    b->links.add(a);
    a->links.add(b);
    if (b->on_link)
        b->on_link(a);
    if (a->on_link)
        a->on_link(b);
}

void Linkable::unlink_all() {
    // Both lists are true whenever a callback runs: dropping a handler can destroy another peer, which then unlinks.
    while (!links.isEmpty()) {
        auto* peer = links.removeAndReturn(0);
        peer->links.removeFirstMatchingValue(this);
        if (peer->on_unlink)
            peer->on_unlink(this);
        if (on_unlink)
            on_unlink(peer);
    }
}

} // namespace zent
