#pragma once

#include "screens/editor/uix.h"

#include <memory>
#include <vector>

namespace zent {

class TarvoUix;

/// The screens of one editor, in the order of their creation. Message thread.
class UixSet {
public:
    ~UixSet() { clear(); }

    void add(std::unique_ptr<TarvoUix> screen);

    /// Destroys the screens first to last, each after its connections have ended.
    void clear();

    /// The first screen that is a `T`. Null, and an error in the log, if there is none.
    template <typename T>
    T* get() const {
        for (const auto& screen : screens)
            if (auto* found = dynamic_cast<T*>(screen.get()))
                return found;
        log_failure();
        return nullptr;
    }

    static void log_failure();

    auto begin() const { return screens.begin(); }
    auto end() const { return screens.end(); }

private:
    std::vector<std::unique_ptr<Uix>> screens;
};

} // namespace zent
