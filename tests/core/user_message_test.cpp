/*
 * Checks in what order messages reach a display and when they are cleared again. Each test posts
 * to a UserMessage, whose signal calls a lambda that appends the text to a list, and compares the
 * whole list, so a surplus message fails too. The end of a display time shows up as an empty text
 * without the error mark. The fixture's tests wait for real timers, while the table of times runs
 * on a clock of its own.
 */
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

    // Held by pointer so that a test can destroy the channel while the receiver and the list live
    // on.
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

// Delivery on the message thread is immediate: E is in the list before any timer has run, and B
// isn't. When E's time ends, B takes its place directly, with no empty text between them.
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

TEST_F(UserMessageTest, AnErrorForADisplayIsShownOnceWhenOneIsThere) {
    channel->post_error_for_display("now");
    EXPECT_THAT(shown, ElementsAre("error now"));
    channel->post_to_new_display();
    EXPECT_THAT(shown, ElementsAre("error now"));

    // With no display connected the error is kept, and an attempt to pass it on to nobody doesn't
    // use it up. The first widget takes it as "0 later"; the second gets nothing.
    UserMessage without_display;
    without_display.error_display_ms = ENDLESS_MS;
    without_display.post_error_for_display("later");
    without_display.post_to_new_display(); // Nothing is connected to take it.
    for (int display = 0; display < 2; ++display) {
        Receiver widget;
        without_display._on_message.connect(&widget, [&](UserMessage::Msg message) {
            shown.push_back(std::to_string(display) + " " + message.text.toStdString());
        });
        without_display.post_to_new_display();
    }
    EXPECT_THAT(shown, ElementsAre("error now", "0 later"));
}

TEST(UserMessageTimes, EveryPostEndsTenSecondsLaterAndClearsItsKind) {
    struct Post {
        int second;
        bool is_error;
        const char* text;
    };
    // A display time counts from the post, not from the moment the text appears: B, posted at 3 s
    // behind E, is shown at 10 s and cleared at 13 s, after 3 s in view.
    const struct {
        std::vector<Post> posts;
        std::vector<std::string> shown;
    } cases[] = {
        {{{0, false, "A"}}, {"0 A", "10 "}},
        {{{0, true, "E"}, {3, false, "B"}}, {"0 error E", "10 B", "13 "}},
        // The end of A clears B, which came later; B's own end clears again.
        {{{0, false, "A"}, {5, false, "B"}}, {"0 A", "5 B", "10 ", "15 "}},
        {{{0, true, "E"}, {5, true, "F"}}, {"0 error E", "5 error F", "10 ", "15 "}},
        // The end of A leaves E standing; C waits behind E until E ends.
        {{{0, false, "A"}, {5, true, "E"}, {12, false, "C"}}, {"0 A", "5 error E", "15 C", "22 "}},
        {{{0, false, "A"}, {4, false, ""}}, {"0 A", "4 ", "10 ", "14 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.shown));
        double now_ms = 0.0;
        UserMessage channel([&] { return now_ms; });
        Receiver receiver;
        std::vector<std::string> shown;
        channel._on_message.connect(&receiver, [&](UserMessage::Msg message) {
            shown.push_back(std::to_string(juce::roundToInt(now_ms / 1000.0)) + (message.is_error ? " error " : " ") +
                            message.text.toStdString());
        });

        for (int second = 0; second <= 30; ++second) {
            now_ms = second * 1000.0;
            // No messages are pumped in this loop, so the ends come from this call and not from a
            // timer.
            channel.end_due_display_times();
            for (const auto& post : c.posts)
                if (post.second == second)
                    post.is_error ? channel.post_error(post.text) : channel.post_info(post.text);
        }
        EXPECT_EQ(shown, c.shown);
    }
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
    // Posting C on the message thread first delivers B, which still waits, and then C at once. The
    // third text is still waiting when the channel goes, so neither it nor an empty text arrives.
    channel->post_info("C");
    post_from_another_thread("never shown");
    channel.reset();
    let_short_times_end();
    EXPECT_THAT(shown, ElementsAre("A", "B", "C"));
}

} // namespace
} // namespace zent
