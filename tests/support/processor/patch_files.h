#pragma once

#include "patches/content_folders.h"
#include "patches/patch_entry.h"
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/processor/processor_rig.h"

#include <gtest/gtest.h>

namespace zent {

/// A model in a home folder of its own, with the factory content put back after each test.
struct PatchFiles : testing::Test, FreshHome, ProcessorRig {
    void TearDown() override { set_factory_data_dir(factory_before); }

    juce::String path(const char* name) const { return dir.getChildFile(name).getFullPathName(); }

    template <class Item, class Text>
    static juce::String joined(const juce::Array<Item>& items, Text text) {
        juce::StringArray texts;
        for (const auto& item : items)
            texts.add(item.*text);
        return texts.joinIntoString(" ");
    }

    /// Nothing saves into the factory content, so a patch of it is saved beside it first.
    bool save_into_factory(const juce::File& target) {
        const auto saved = dir.getChildFile(target.getFileName());
        return model.save_patch(saved) && target.getParentDirectory().createDirectory() && saved.moveFileTo(target);
    }

    juce::String labels(bool filtered) { return joined(model.get_patch_folders(filtered), &PatchFolder::label); }
    static juce::String keys(const juce::Array<PatchEntry>& entries) { return joined(entries, &PatchEntry::key); }

    SettingsFile& settings = model.get_settings();
    const juce::File factory_before = factory_data_dir();
};

} // namespace zent
