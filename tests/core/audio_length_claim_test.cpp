/*
 * Checks that a small FLAC file still loads when its header claims a huge length, and that the
 * claim is not adopted.
 */
#include "core/audio_file_import.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(AudioLengthClaim, OfASmallFlacFileIsNotBelieved) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("a.flac");
    ASSERT_TRUE(write_audio_file(file, {make_sine(220.0, 600, 8000.0)}, 8000.0));

    constexpr int HIGH_BYTE_OF_LENGTH = 22;
    juce::MemoryBlock bytes;
    ASSERT_TRUE(file.loadFileAsData(bytes));
    // Bits 24 to 31 of the sample count: 600 becomes 0x3f000258, over a thousand million.
    bytes[HIGH_BYTE_OF_LENGTH] = 0x3f;
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));

    const AudioFileImport audio(file);
    EXPECT_TRUE(audio.loaded);
    EXPECT_LT(audio.num_samples, 4'000'000);
}

} // namespace
} // namespace zent
