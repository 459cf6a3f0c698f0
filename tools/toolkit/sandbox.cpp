#include "toolkit/sandbox.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace zent {
namespace {

constexpr auto HOME_PREFIX = "tarvo-";
constexpr auto CLAIM_EXTENSION = ".lock";
/// What a claim is called until it is locked.
constexpr auto STAGED_CLAIM_EXTENSION = ".new-lock";

struct ErrorLine {
    std::mutex mutex;
    bool is_open = false;
    bool is_interrupted = false;
};

ErrorLine& error_line() {
    static ErrorLine line;
    return line;
}

juce::File claim_of(const juce::File& home) {
    return home.getSiblingFile(home.getFileName() + CLAIM_EXTENSION);
}

juce::File staged_claim_of(const juce::File& home) {
    return home.getSiblingFile(home.getFileName() + STAGED_CLAIM_EXTENSION);
}

/// Deletes the homes, and their claims, that no living sandbox holds. A home without a claim is left alone: it may
/// belong to a program that claims nothing.
void delete_abandoned_homes(const juce::File& temp_dir) {
    for (const auto& claim_file :
         temp_dir.findChildFiles(juce::File::findFiles, false, HOME_PREFIX + juce::String("*") + CLAIM_EXTENSION)) {
        std::optional<FileLock> claim(std::in_place, claim_file);
        if (!claim->is_held())
            continue;
        claim_file.withFileExtension({}).deleteRecursively();
        // Released first, since a file that is open cannot be deleted on every system.
        claim.reset();
        claim_file.deleteFile();
    }
    // A staged claim that is free was left by a sandbox that died while it claimed, before it made its home.
    for (const auto& staged : temp_dir.findChildFiles(juce::File::findFiles, false,
                                                      HOME_PREFIX + juce::String("*") + STAGED_CLAIM_EXTENSION)) {
        if (!FileLock(staged).is_held())
            continue;
        staged.deleteFile();
    }
}

} // namespace

void write_over_error_line(const std::string& text) {
    auto& line = error_line();
    const std::scoped_lock lock(line.mutex);
    if (line.is_interrupted)
        return;
    std::fputs(("\r" + text).c_str(), stderr);
    std::fflush(stderr);
    line.is_open = true;
}

void end_error_line() {
    auto& line = error_line();
    const std::scoped_lock lock(line.mutex);
    if (std::exchange(line.is_open, false)) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

void end_error_line_at_interruption() {
    end_error_line();
    auto& line = error_line();
    const std::scoped_lock lock(line.mutex);
    line.is_interrupted = true;
}

Sandbox::Sandbox() {
    stay_off_unnamed_displays();
    const auto temp_dir = juce::File::getSpecialLocation(juce::File::tempDirectory);
    delete_abandoned_homes(temp_dir);

    // Claimed before it exists, so that no other sandbox can take it for abandoned, and locked before the claim can be
    // seen, for the same reason. Another sandbox's sweep may take a staged claim that it found free a moment before.
    for (int attempts = 0;; ++attempts) {
        home = temp_dir.getChildFile(HOME_PREFIX + juce::Uuid().toString());
        claim.emplace(claim_of(home), staged_claim_of(home));
        // Where the disk has no locks, the home goes unclaimed.
        if (claim->is_held() || !claim->is_taken())
            break;
        if (attempts == 100)
            throw std::runtime_error("cannot claim a private home folder");
    }
    if (home.createDirectory().failed())
        throw std::runtime_error("cannot make a private home folder");
    set_home_folder(home);
    delete_on_interruption({home, claim_of(home)});
    framework.emplace();
    tolerate_window_system_errors();
}

Sandbox::~Sandbox() {
    framework.reset();
    stop_deleting_on_interruption();
    home.deleteRecursively();
    claim.reset();
    claim_of(home).deleteFile();
}

} // namespace zent
