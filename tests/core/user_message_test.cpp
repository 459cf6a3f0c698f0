#include "core/user_message.h"

#include "support/messages.h"

#include <gmock/gmock.h>
#include <thread>

namespace zent {
namespace {

using testing::ElementsAre;

// Each test lets one display time run out while the other cannot, so the order never depends on the machine's load.
constexpr int SHORT_MS = 1;
constexpr int ENDLESS_MS = 3'600'000;

struct UserMessageTest : testing::Test {
    UserMessageTest() {
        channel->info_display_ms = channel->error_display_ms = ENDLESS_MS;
        channel->_on_message.connect(&receiver, [this](UserMessage::Msg message) {
            shown.push_back((message.is_error ? "error " : "") + message.text.toStdString());
        });
    }

    /// Timers fire in the order in which they are due, so this one comes after every short display time so far.
    static void let_short_times_end() {
        bool ended = false;
        juce::Timer::callAfterDelay(SHORT_MS + 20, [&] { ended = true; });
        ASSERT_TRUE(pump_until([&] { return ended; }));
    }

    std::unique_ptr<UserMessage> channel = std::make_unique<UserMessage>();
    Receiver receiver;
    std::vector<std::string> shown;
};

TEST_F(UserMessageTest, EachTextIsClearedOnceWhenItsTimeEnds) {
    channel->info_display_ms = channel->error_display_ms = SHORT_MS;
    channel->post_info("A");
    let_short_times_end();
    channel->post_error("E");
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("A", "", "error E", ""));
}

TEST_F(UserMessageTest, InformationWaitsBehindAnError) {
    channel->error_display_ms = SHORT_MS;
    channel->post_error("E");
    channel->post_info("B");
    EXPECT_THAT(shown, ElementsAre("error E"));
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("error E", "B"));
}

TEST_F(UserMessageTest, EndOfInformationLeavesAnErrorStanding) {
    channel->info_display_ms = SHORT_MS;
    channel->post_info("A");
    channel->post_error("E");
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("A", "error E"));
}

TEST_F(UserMessageTest, NewerTextGetsItsOwnFullTime) {
    channel->info_display_ms = SHORT_MS;
    channel->post_info("A");
    channel->info_display_ms = ENDLESS_MS;
    channel->post_info("B");
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("A", "B"));
}

using UserMessageThreads = UserMessageTest;

TEST_F(UserMessageThreads, PostsArriveOnTheMessageThreadInOrderAndEndWithTheChannel) {
    const auto post_from_another_thread = [&](const char* text) {
        std::thread([&] { channel->post_info(text); }).join();
    };

    post_from_another_thread("A");
    EXPECT_TRUE(shown.empty());
    pump_messages();
    EXPECT_THAT(shown, ElementsAre("A"));

    channel->info_display_ms = SHORT_MS;
    post_from_another_thread("B");
    channel->post_info("C");
    post_from_another_thread("never shown");
    channel.reset();
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("A", "B", "C"));
}

} // namespace
} // namespace zent
