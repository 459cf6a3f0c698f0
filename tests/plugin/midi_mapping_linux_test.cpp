#include "support/fresh_home.h"
#include "support/paths.h"
#include "toolkit/midi_mapping.h"

#include <gmock/gmock.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>

namespace zent {
namespace {

constexpr int NUM_MIDI_CHANNELS = 16;

// A host asks which parameter each controller number is mapped to, also for numbers that no table holds, such as
// program change and poly pressure. Each controller of each channel is mapped, since an MPE note is bent and pressed on
// a channel of its own; anything else is not.
TEST(MidiMapping, EveryControllerOfEveryChannelIsMappedToAParameterAndNothingElseIs) {
    const FreshHome home;
    const auto answers = ask_midi_mapping(built_bundle());
    EXPECT_THAT(answers.faults, testing::IsEmpty());
    EXPECT_EQ(answers.num_mapped, NUM_MIDI_CHANNELS * Steinberg::Vst::kCountCtrlNumber);
    EXPECT_GT(answers.num_asked, 2 * answers.num_mapped);
}

} // namespace
} // namespace zent
