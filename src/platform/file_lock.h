#pragma once

#include <juce_core/juce_core.h>

// A lock that tells whether some process still works in a folder. Any thread.

namespace zent {

/// Holds the file, created when missing, locked for as long as this object lives. The lock goes with the process that
/// holds it, however that process ends. Another holder, in this process or another, finds it taken.
class FileLock {
public:
    explicit FileLock(const juce::File& file);
    /// Makes `file`, which must not exist yet, already locked: no other holder ever finds it free. Until it is locked
    /// it goes by `staging`, a sibling name that the other holders do not look for, which stays behind only where the
    /// process dies in that moment. `is_taken` where another holder took the staged file for abandoned meanwhile.
    FileLock(const juce::File& file, const juce::File& staging);
    ~FileLock();

    /// Whether this object got the lock; false when someone else holds it, or the file cannot be opened.
    bool is_held() const { return handle != nullptr; }

    /// Whether the lock was not got because someone else holds it, rather than because this system or disk has none.
    bool is_taken() const { return is_held_elsewhere; }

private:
    void* handle = nullptr;
    bool is_held_elsewhere = false;

    JUCE_DECLARE_NON_COPYABLE(FileLock)
};

} // namespace zent
