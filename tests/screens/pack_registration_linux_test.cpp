// A change of the registered packs that cannot be saved is shown in red and leaves the list as it was.

#include "support/immutable_file_linux.h"
#include "support/screens/browser_rig.h"
#include "support/uikit/menus.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

// Puts the error flag in front of the text, so one string comparison covers both the colour and
// the words of a message.
struct PackRegistration : testing::Test, BrowserRig {
    std::string shown() const { return ((message.is_error ? "red: " : "") + message.text).toStdString(); }
};

TEST_F(PackRegistration, EveryWayInTellsWhenTheSettingsFileCannotBeWritten) {
    // Keys is registered while the settings can still be written. Strings stays unregistered, so
    // two commands try to add it and the third tries to remove Keys.
    const auto kept = make_pack("Keys");
    write_patch(kept, "Piano");
    const auto added = make_pack("Strings");
    write_patch(added, "Viola");
    ASSERT_TRUE(model.register_pack(kept));
    open();
    ASSERT_EQ(listed(), "PIANO");
    const auto settings_path = processor.settings->getFile().getFullPathName().toStdString();
    // The flag holds for the rest of the test and is set after the successful registration, which
    // needs a writable file.
    const ImmutableFile immutable(processor.settings->getFile());
    if (!immutable.is_immutable())
        GTEST_SKIP() << "only root may make a file unchangeable, on a disk that keeps the flag";

    const std::pair<const char*, std::function<void()>> commands[] = {
        {"red: Could not register pack ",
         [&] {
             answer_with(added);
             choose_command("REGISTER CONTENT PACK ...");
         }},
        {"red: Could not register pack ",
         [&] { window().drop_files(find("wd_layout"), juce::StringArray(added.getFullPathName())); }},
        {"red: Could not unregister pack ",
         [&] {
             window().right_click(find("P_filter_0"));
             choose_from_menu("UNREGISTER PACK");
             // The command runs after the menu has closed, so its message is there once the queue
             // has been delivered.
             pump_messages();
         }},
    };
    for (const auto& [text, command] : commands) {
        // Cleared in each round, or the message of the command before could satisfy the check.
        message = {};
        command();
        EXPECT_THAT(shown(), AllOf(StartsWith(text), HasSubstr(settings_path))) << text;
        EXPECT_EQ(listed(), "PIANO") << text;
        // The first filter button belongs to Keys and the second would belong to Strings: neither
        // a failed removal nor a failed registration may show in the browser.
        EXPECT_TRUE(find("P_filter_0").isVisible()) << text;
        EXPECT_FALSE(find("P_filter_1").isVisible()) << text;
    }
}

} // namespace
} // namespace zent
