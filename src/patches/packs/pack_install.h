#pragma once

#include "patches/packs/download_check.h"
#include "patches/packs/import_options.h"
#include "patches/packs/pack_plan.h"

#include <functional>
#include <optional>
#include <vector>

// Puts a download's packs in whole or not at all, also when the process dies on the way, in one sequence for every
// kind of download: check, stage, build, set aside, swap. Each pack is first built complete beside the place it goes
// to (pack_build.h); only then is the download renamed aside, and each built pack renamed into its place, the old one
// aside (pack_swap.h). The journal (install_journal.h) tells the next start which of the two outcomes to bring about
// (install_recovery.h). Also the refusal of a download whose pack has several registered folders it could update.
// Message thread.

namespace zent {

class PackStaging;

/// A staged file that could not be written, and what the log says of it.
struct StageFailure {
    juce::String failed_line;
    Refusal refusal;
};

/// A download as its importer has read it: its packs, with a staged file named for each file, none written yet.
struct DownloadPlan {
    Download download;
    std::vector<PackPlan> packs;
    juce::int64 num_bytes = 0; ///< What its files take.
    DownloadListing listing;   ///< As it was found finished; it must stay so until it is deleted.
    /// Writes every item's staged file; what failed, when one could not be written whole.
    std::function<std::optional<StageFailure>()> stage;
};

/// What became of a download that an install took up.
enum class InstallOutcome {
    INSTALLED,     ///< All of it is in, and it is deleted, or renamed so that no instance takes it again.
    TOO_LARGE,     ///< It would take more than a pack may hold or than is free; nothing was staged.
    NOT_SET_ASIDE, ///< It could not be renamed aside, and nothing was installed.
    NOT_PLACED,    ///< A pack of it cannot be built whole where it goes; nothing was staged.
    CHANGED,       ///< It changed while it was installed, and may not be finished: all was undone.
    FAILED,        ///< Something failed part-way; all was undone, and it is back under its own name.
};

struct InstallResult {
    InstallOutcome outcome;
    bool is_refused_for_good = false; ///< For what it holds alone, which stays so until it changes.
    /// The place that kept it out, when that was the cause: it stays refused until it or the download changes.
    juce::File refused_place{};
};

/// Checks, stages, builds and puts in every pack of the download, or none; the log says why not, and so is the user
/// told but of a download too large. The staging folder holds the plan's staged files.
InstallResult install_download(const DownloadPlan& plan, PackStaging& staging, const ImportContext& context);

/// Says in the log and to the user that the download is left where it is, since the registered folders `rivals` all
/// have the label `name`.
void refuse_for_rivals(const Download& download, const juce::String& name, const juce::Array<juce::File>& rivals,
                       const ImportContext& context);

} // namespace zent
