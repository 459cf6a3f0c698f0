/*
 * Runs the logger against a real file and reads back what it wrote. Each test gets its own fixture
 * with a FreshHome and the log file's path, and `lines()` turns the file into entries without
 * their varying time stamps. The first test pins the whole text of a session, from the header to
 * the detach line; the others cover the cut of a long file and threads that open and close
 * instances while static writes go on.
 */
#include "core/log.h"

#include "platform/data_roots.h"
#include "support/fresh_home.h"

#include <gmock/gmock.h>
#include <optional>
#include <regex>
#include <thread>

namespace zent {
namespace {

using namespace testing;

struct LogTest : Test {
    /// The time-stamped lines, without their stamps.
    std::vector<std::string> lines() const {
        // The whole line has to match, so lines that carry no stamp are left out of the result.
        const std::regex stamped(R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d\d:\d\d\.\d{3} (.*))");
        std::vector<std::string> result;
        for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString())) {
            const auto text = line.toStdString();
            if (std::smatch match; std::regex_match(text, match, stamped))
                result.push_back(match[1]);
        }
        return result;
    }

    // Declared ahead of `file`: members are initialized in this order, and the path of the file is
    // worked out from the user data root.
    FreshHome home;
    const juce::File file = user_data_root().getChildFile("Kelvaron/Tarvo_logfile.txt");
};

TEST_F(LogTest, WritesTheHeaderAndNumbersInstancesWithoutReuse) {
    {
        std::optional<Logging> first(std::in_place, Logging::NewInstance{});
        const Logging second{Logging::NewInstance{}};
        first.reset();
        // A copy writes under the number of its source, here 2, and its end logs no close of the
        // instance.
        Logging(second).write("note");
        second.error("trouble");
        LogFile::static_write("note");
        LogFile::static_error("trouble");
        const Logging third{Logging::NewInstance{}};
    }
    LogFile::static_write("dropped, for there is no writer");

    const auto all = lines();
    // Stops the test before `all[9]`, the host line, is read from a log that is too short. That
    // line supplies the host's name and the hexadecimal tag that the later entries repeat.
    ASSERT_GE(all.size(), 10u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(all[9], match, std::regex(R"(\[\] Host   : (.+) referred to as ([0-9A-F]{1,8}))")));
    const auto host = match.str(1), tag = "[" + match.str(2) + "] ", mark = " " + std::string(52, '#');
    EXPECT_EQ(host, "core_tests") << "a host that the framework does not know goes by its program's name";

    // Locals die in reverse order, so instance 3 closes before instance 2. The detach line follows
    // the close that brings the count to 0, and nothing follows it, since the static write after
    // the block was dropped.
    const std::vector<Matcher<std::string>> expected{
        StartsWith("[] Juce   : JUCE v"),
        "[] Version: Tarvo 1.08",
        StartsWith("[] Build  : "),
        AllOf(StartsWith("[] System : "), EndsWith(" Mhz")),
        StartsWith("[] CPU    : "),
        AllOf(StartsWith("[] Memory : "), EndsWith(" Megabyte")),
        "[] SIMD   : Plugin variant expects CPU with SSE using 4 floats per instruction. ",
        StartsWith("[] SIMD   : CPU supports SIMD with "),
        "[] SIMD   : CPU is compatible with the plugin variant.",
        StartsWith("[] Host   : "),
        tag + "Load instance (1) ... now 1 plugin(s) open in " + host,
        tag + "Load instance (2) ... now 2 plugin(s) open in " + host,
        tag + "(1) Close instance ... now 1 plugin(s) open in " + host,
        tag + "(2) note",
        tag + "(2) ERROR - trouble" + mark,
        "[ STATIC ] (-) note",
        "[ STATIC ] (-) ERROR: trouble" + mark,
        tag + "Load instance (3) ... now 2 plugin(s) open in " + host,
        tag + "(3) Close instance ... now 1 plugin(s) open in " + host,
        tag + "(2) Close instance ... now 0 plugin(s) open in " + host,
        tag + "Detach from " + host,
    };
    EXPECT_THAT(all, ElementsAreArray(expected));
    EXPECT_EQ(Logging(Logging::NewInstance{}).instance, 1) << "a new writer counts from the start";
}

TEST_F(LogTest, CutsALongFileToWholeLines) {
    // With its line end a line takes 70 bytes, so 3572 of them make 250040. Whole lines that fit
    // into 100000 bytes come to 1428, or 99960 bytes, which is inside the range checked below.
    const auto old_line = juce::String::repeatedString("x", 68);
    ASSERT_TRUE(file.create());
    ASSERT_TRUE(file.appendText(juce::String::repeatedString(old_line + "\r\n", 3572)));

    const Logging log;
    const auto kept = file.loadFileAsString().upToFirstOccurrenceOf("*", false, false);
    EXPECT_THAT(kept.length(), AllOf(Gt(99900), Le(100000)));
    // Only complete lines vanish in the replacement; a line cut in the middle would leave some of
    // its x's behind.
    EXPECT_EQ(kept.replace(old_line, "").trim(), "");
}

using LogThreads = LogTest;

TEST_F(LogThreads, InstancesAndStaticWritesRaceTheDeathOfTheWriter) {
    constexpr int ROUNDS = 20;
    {
        // Declared first and so destroyed last: the block's end joins the two instance threads
        // before it asks this one to stop, which keeps static writes coming through every open and
        // close.
        const std::jthread static_writer([](std::stop_token stop) {
            while (!stop.stop_requested()) {
                LogFile::static_write("static");
                juce::Thread::sleep(1);
            }
        });
        const auto open_and_close = [] {
            for (int round = 0; round < ROUNDS; ++round)
                Logging(Logging::NewInstance{}).write("open");
        };
        const std::jthread first(open_and_close), second(open_and_close);
    }

    auto all = lines();
    EXPECT_THAT(all, Contains(HasSubstr("Close instance")).Times(2 * ROUNDS));
    // Static entries can fall between the last close and the detach line, so they go before
    // neighbours are compared.
    std::erase(all, "[ STATIC ] (-) static");
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].find("Detach from ") != std::string::npos) {
            EXPECT_THAT(all[i - 1], HasSubstr("now 0 plugin(s)"));
        }
    }
}

} // namespace
} // namespace zent
