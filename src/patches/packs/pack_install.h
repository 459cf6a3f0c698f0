#pragma once

#include "core/log.h"
#include "patches/packs/pack_staging.h"

#include <memory>
#include <vector>

// Puts a download's packs in whole or not at all, also when the process dies on the way. Each pack is first built
// complete beside the place it goes to: a new pack from the download's files, an installed one from its own files and
// the download's over them. Only then is the download renamed aside, and each built pack renamed into its place, the
// old one aside. A journal in the staging folder tells the next start which of the two outcomes to bring about: before
// the download's packs are all built, the old ones stay and the download goes back under its own name; after, the new
// ones go in. Message thread.

namespace zent {

class ContentFolders;
struct InstallJournal;

/// One pack of a download: where it goes, and what goes into it.
struct PackPlan {
    juce::File folder;
    std::vector<PackItem> items;
    bool is_registered = false;  ///< Else the pack is registered once it is in.
    juce::String installed_line; ///< What the log says once it is in.
    juce::String failed_line;    ///< What the log says, before the reason, when it cannot be built.
};

/// Why a pack cannot be built whole.
struct Unplaceable {
    juce::String reason;
    bool is_for_good = false; ///< It lies in the download's names alone, and not in what is installed.
};

/// The install of one download. What it has built and not put in goes with it.
class PackInstall {
public:
    /// The staging folder must hold the staged files, and outlive this object.
    PackInstall(ContentFolders& folders, PackStaging& staging, const Download& download, const PackLimits& limits,
                const Logging& log);
    ~PackInstall();

    /// Whether the download can take the name under which it is set aside once its packs are built, which a name too
    /// long for the system rules out. False, with the reason in the log, when not.
    bool can_set_aside();

    /// Whether the packs can be built whole, told before any file of them is staged: each item's `staged` need only
    /// be named, or be empty for a folder. False, with the reason in the log, for the reasons of `build` but a failed
    /// write.
    bool can_build(const std::vector<PackPlan>& plans);

    /// Whether `can_set_aside` or `can_build` refused for the download's names alone, which stay what they are until
    /// it changes.
    bool was_refused_for_good() const { return is_refused_for_good; }

    /// Builds the pack complete, beside its place; the pack as it is stays untouched. False, with the reason in the
    /// log, when the pack could not be whole: an item without a place, a path too long for the system, here or where
    /// the pack is built, a read-only folder or file of the pack that would change, a special file in it, or a failed
    /// write.
    bool build(const PackPlan& plan);

    /// For a download that could not be staged: says why in the log, and to the user.
    void refuse(const juce::String& failed_line, const juce::String& reason) const { fail(failed_line, reason); }

    /// Renames the download aside, puts every built pack in, registers the new ones and deletes the download. Should
    /// it not be deleted, it keeps the name that no importer takes.
    Taken take(const DeleteDownload& delete_download);

private:
    bool fail(const juce::String& failed_line, const juce::String& reason) const;

    ContentFolders& folders;
    PackStaging& staging;
    const Download download;
    const PackLimits& limits;
    const Logging& log;
    std::unique_ptr<InstallJournal> journal;
    bool is_done = false;
    bool is_refused_for_good = false;

    JUCE_DECLARE_NON_COPYABLE(PackInstall)
};

/// What an earlier start left half done: for each staging folder that no running instance holds, finishes the install
/// that its journal had committed to, or undoes it and puts the download back; then removes the folder. Runs before
/// any import.
void recover_pack_installs(ContentFolders& folders, const Logging& log, const PackLimits& limits = {});

} // namespace zent
