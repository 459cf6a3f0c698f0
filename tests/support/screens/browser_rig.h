#pragma once

#include "lanes/lane_src_state_manager.h"
#include "processor/plugin_processor.h"
#include "storage/locations.h"
#include "support/lanes/lane_sources.h"
#include "support/screens/editor_rig.h"
#include "support/uikit/menus.h"
#include "vocabulary/product.h"
#include "widgets/side_bar/side_bar.h"

namespace zent {

/// An editor with six embedded lanes, a way to make patch files, and choosers that the test answers.
class BrowserRig : public EditorRig {
public:
    BrowserRig() : EditorRig(Closed{}) {
        model.lane_manager->set_embed_samples(true);
        fill_lanes(0);
        processor.user_message->_on_message.connect(&listener,
                                                    [this](const UserMessage::Msg& shown) { message = shown; });
    }

    /// New sources, each with a hump of its own as envelope.
    void fill_lanes(int seed) {
        const auto tree = snapshot();
        for (int lane = 0; lane < NUM_LANES; ++lane) {
            auto source = make_stereo_lane_src(300, 10 * seed + lane + 1);
            juce::Array<float> hump;
            for (int i = 0; i < 40; ++i)
                hump.add(1.0f / (1.0f + juce::square(static_cast<float>(i - 3 - 6 * ((lane + seed) % 6)) / 4.0f)));
            source.org_act = Activation(hump);
            source.desc.clr = juce::Colour::fromHSV(static_cast<float>(lane + 2 * seed) / 9.0f, 0.7f, 0.9f, 1.0f);
            put_lane_src(tree, lane, source);
        }
        load(tree);
    }

    /// The sound as it is now, as a patch file. The state is not tied to it.
    juce::File write_patch(const juce::File& folder, const juce::String& name) {
        const auto tree = snapshot();
        tree.getChildWithName(ids::PARTS).setProperty(ids::PATCH_NAME, name, nullptr);
        const auto file = folder.getChildFile(name + PATCH_FILE_EXTENSION);
        file.create();
        juce::FileOutputStream stream(file);
        tree.writeToStream(stream);
        return file;
    }

    juce::File write_junk(const juce::File& folder, const juce::String& name) {
        const auto file = folder.getChildFile(name + PATCH_FILE_EXTENSION);
        file.replaceWithText("no patch");
        return file;
    }

    juce::File make_pack(const juce::String& name) {
        const auto folder = dir.getChildFile(name);
        folder.getChildFile("lane_sources").createDirectory();
        return folder;
    }

    /// Every chooser from now on gets this answer. `asked` is the last request.
    void answer_with(const juce::File& file) {
        editor().choosers.answer = [this, file](const Choosers::Request& request) {
            asked = request;
            return file;
        };
    }

    void choose_command(const juce::String& text, int modifiers = 0) {
        window().press(find("patch_burger"), modifiers);
        window().release();
        choose_from_menu(text);
        pump_messages();
    }

    SideBar& side_bar() { return find<SideBar>("sidebar"); }
    SideBarElement& row(std::size_t index) { return *side_bar().get_elements().at(index); }

    std::string listed() {
        juce::StringArray texts;
        for (const auto& element : side_bar().get_elements())
            texts.add(element->display_text);
        return texts.joinIntoString(",").toStdString();
    }

    juce::String lane_id(int lane) const { return model.lane_manager->get_lane_src_desc(lane).uuid; }

    const juce::File user_dir = user_patches_dir();
    Choosers::Request asked{};
    UserMessage::Msg message; ///< What the message strip shows.

private:
    Receiver listener;
};

} // namespace zent
