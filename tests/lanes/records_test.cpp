/*
 * Checks the value types a lane is built from and the ways they are stored: as lists inside a
 * `juce::var`, as properties of a `juce::ValueTree`, and as files holding one source. The tests go
 * from single values such as `Activation` and `TimbreParams` up to whole states that are written,
 * read back and compared. `expect_read_back` holds the shared idea of what survives storage, and
 * `tree_bytes` builds input that JUCE's own trees can't produce. There is no fixture: the tests
 * that touch the disk each make their own `FreshHome`.
 */
#include "lanes/lane_src_state_in_vt.h"

#include "core/var_convert.h"
#include "storage/tree_reader.h"

#include "storage/whole_file.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using namespace testing;

/// The matchers cannot look into a `juce::Array`.
template <class T>
std::vector<T> listed(const juce::Array<T>& array) {
    return {array.begin(), array.end()};
}

// A row is a table and what it reads at its start, middle and end. Negative entries count as 0
// before interpolation: {-0.5, 1} gives (0 + 1) / 2 = 0.5 in the middle, where the raw values
// would give 0.25. Non-finite entries count as 0 too, and so does an empty table.
TEST(Activation, TableCopesWithAnyValues) {
    const struct {
        juce::Array<float> values;
        float start, middle, end;
    } cases[] = {{{}, 0, 0, 0}, {{0.7f}, 0.7f, 0.7f, 0.7f}, {{-0.5f, 1}, 0, 0.5f, 1}, {{NAN, 1, INFINITY}, 0, 1, 0}};
    for (const auto& [values, start, middle, end] : cases) {
        const Activation activation(values);
        // Positions outside 0..1 read the nearer end, and NaN reads the start.
        EXPECT_FLOAT_EQ(activation.value_at(-1), start);
        EXPECT_FLOAT_EQ(activation.value_at(NAN), start);
        EXPECT_FLOAT_EQ(activation.value_at(0.5f), middle);
        EXPECT_FLOAT_EQ(activation.value_at(2), end);
    }
}

TEST(Activation, TableKeepsItsSinglePrecisionFloorAndOutlastsChangesOfACopy) {
    juce::Array<float> ramp;
    for (int i = 0; i < 42; ++i)
        ramp.add(static_cast<float>(i));
    const Activation original(ramp);
    auto copy = original;
    copy.normalize();

    // Both positions are meant to hit an entry of the ramp exactly, but the second one reads 3 and
    // not 4. The rounding of position times 41 decides this, so doing the lookup in another
    // precision changes the result.
    EXPECT_NEAR(original.value_at(3 / 41.0f), 3, 1e-4);
    EXPECT_NEAR(original.value_at(4 / 41.0f), 3, 1e-4);
    EXPECT_FLOAT_EQ(original.max_value(), 41);
    // 41 / 41 = 1 in the copy, while the original above still has its 41: the two must not share a
    // cached table or maximum.
    EXPECT_FLOAT_EQ(copy.value_at(1), 1);
}

TEST(Activation, DrawsLinesAndPoints) {
    // The indices fit positions scaled by 999 and cut down: 0.25 gives 249.75, so 249, and 0.75
    // gives 749.25, so 749. The end entry is left out, which is why 748 is almost 1 and 749 is
    // still 0.
    const auto line = Activation().with_segment(0.25f, 0, 0.75f, 1);
    ASSERT_EQ(line.values.size(), 1000);
    EXPECT_EQ(line.values[249], 0);
    EXPECT_NEAR(line.values[500], 0.5, 0.002);
    EXPECT_NEAR(line.values[748], 1, 0.003);
    EXPECT_EQ(line.values[749], 0);

    // A segment of no width still sets one entry, 0.5 * 999 = 499.5 cut to 499. Of its two levels
    // the second one counts, limited from 1.7 to 1.
    auto expected = line.values;
    expected.set(499, 1);
    EXPECT_TRUE(line.with_segment(0.5f, 0, 0.5f, 1.7f).values == expected);
}

TEST(Activation, SummaryHasTheFirstPeakAndTheMeanOfEachSegment) {
    const Activation plateau({0, 1, 1, 1, 0});
    const auto summary = plateau.summarize(1, 4);
    // The fields are peak, offset of the peak from the segment's start, and mean. The four samples
    // of the first half are 0, 0.5, 1, 1, so the mean is 2.5 / 4 = 0.625 and the first 1 is at
    // 0.25. The second half has 1, 1, 1, 0.5, so 3.5 / 4 = 0.875 and a peak right at its start.
    EXPECT_THAT(listed(summary.segments), ElementsAre(FieldsAre(1, 0.25f, 0.625f), FieldsAre(1, 0, 0.875f)));
    EXPECT_EQ(summary.max_peak, 1);
    EXPECT_EQ(summary.max_mean, 0.875f);
    // Zero counts still give two segments with one sample each, taken at 0 and 0.5.
    EXPECT_THAT(listed(plateau.summarize(0, 0).segments), ElementsAre(FieldsAre(0, 0, 0), FieldsAre(1, 0, 1)));
}

TEST(TimbreParams, PositionsAndMeasures) {
    EXPECT_EQ(TimbreParams::from_position(0, 0), TimbreParams());
    // A position far outside the pad gives the values of its corner.
    EXPECT_EQ(TimbreParams::from_position(9, 9), TimbreParams(1, 1, 1, 0));
    EXPECT_EQ(TimbreParams::from_position(-0.5f, -0.5f), TimbreParams(0, 0, 0, 1));
    EXPECT_LT(TimbreParams::distance(TimbreParams::from_position(0.25f, -0.25f), {0, 0.64, 0.5, 0}), 1e-6);
    // The default is (0, 1, 0, 0), so all four measures differ by 1 here and the Euclidean
    // distance is sqrt(4) = 2.
    EXPECT_FLOAT_EQ(TimbreParams::distance({}, {1, 0, 1, 1}), 2);
    // A deviation of 0.1 from the default counts double, and NaN adds nothing. The next line shows
    // the cap: detail is off by a full 1, yet the strength is 1 and not 2.
    EXPECT_FLOAT_EQ(TimbreParams(0.1, 1, NAN, 0).strength(), 0.2f);
    EXPECT_EQ(TimbreParams(0, 0, 0, 0).strength(), 1);
}

TEST(TimbreParams, TintsColours) {
    // The base is half transparent, so that the opaque result below is the tint's doing.
    const juce::Colour base(0x80c89664);
    const auto neutral = TimbreParams().tint_colour(base);
    EXPECT_TRUE(neutral.isOpaque());
    EXPECT_NEAR(neutral.getSaturation(), 1.2 * base.getSaturation(), 0.01);
    EXPECT_NEAR(neutral.getHue(), base.getHue(), 0.01);

    // This much noise leaves the saturation as it is.
    constexpr double NOISE = 1.2 / 1.7;
    EXPECT_EQ(TimbreParams(0, 0, NOISE, 0).tint_colour(base).toString(), "ff2896c8");
    // A detail below 0 has to act like 0, hence the same colour as above.
    EXPECT_EQ(TimbreParams(0, -5, NOISE, 0).tint_colour(base).toString(), "ff2896c8");
    // Far above the range the channels must stop at 255 instead of wrapping round.
    const auto extreme = TimbreParams(0, 100, 0, 0).tint_colour(base);
    EXPECT_EQ(extreme.getRed(), 255);
    EXPECT_LT(extreme.getBlue(), extreme.getGreen());
}

TEST(LaneSrcDesc, NamesAFileOnlyForAProperIdentifier) {
    const FreshHome home;
    auto desc = make_stereo_lane_src().desc;
    // Every call makes a source with a new identifier, so two sources don't end up in one file.
    EXPECT_NE(desc.uuid, make_stereo_lane_src().desc.uuid);
    EXPECT_EQ(desc.get_file_in_dir(home.dir), home.dir.getChildFile(desc.uuid + ".trvln"));
    // A directory that doesn't exist gives the empty `juce::File`, the same answer as for an
    // improper identifier.
    EXPECT_EQ(desc.get_file_in_dir(home.dir.getChildFile("missing")), juce::File());

    // Only the last part of the path is used, with backslashes as separators on every platform,
    // and its dots become underscores.
    desc.src_filename = "C:\\Loops\\my.loop.wav";
    EXPECT_EQ(desc.get_file_in_dir(home.dir).getFileName(), "my_loop_wav_" + desc.uuid + ".trvln");
    // Outside Windows JUCE takes a path that begins with ~ as absolute, so `getChildFile` would
    // leave the directory if the name went in unchanged. The identifier must also still be at the
    // end of such a long name.
    desc.src_filename = juce::String::repeatedString("~", 200);
    EXPECT_EQ(desc.get_file_in_dir(home.dir).getParentDirectory(), home.dir);
    EXPECT_TRUE(desc.get_file_in_dir(home.dir).getFileName().endsWith(desc.uuid + ".trvln"));

    // A proper identifier is 32 lowercase hex digits. The third string is 32 characters long as
    // well, so a check of the length alone would let it climb out of the directory.
    for (const auto* odd : {"", "abc", "../456789abcdef0123456789abcdef0", "0123456789ABCDEF0123456789ABCDEF"}) {
        desc.uuid = odd;
        EXPECT_EQ(desc.get_file_in_dir(home.dir), juce::File()) << odd;
    }
}

void expect_read_back(const LaneSrc& read, const LaneSrc& written) {
    // Just the fields that are stored. The file name and the description are left out on purpose
    // and are checked separately below.
    const auto stored_fields = [](const LaneSrcDesc& desc) {
        return std::tuple(desc.uuid, desc.creation_date, desc.origin_sample_rate, desc.origin_pitch,
                          desc.origin_is_stereo, desc.clr.getARGB(), desc.clr_b.getARGB());
    };
    EXPECT_EQ(stored_fields(read.desc), stored_fields(written.desc));
    // The sum is empty only if both strings are: neither the path nor the description may come
    // back from storage.
    EXPECT_EQ(read.desc.src_filename + read.desc.origin_description, "");
    // Compared bit by bit, because NaN is unequal to itself and -0.0 equals 0.0 under ==.
    EXPECT_TRUE(same_bits(read.samples, written.samples));
    EXPECT_EQ(read.samples.sample_rate, 44100.0);
    EXPECT_TRUE(read.org_act.values == written.org_act.values);
    EXPECT_EQ(read.org_act.is_homogenized, written.org_act.is_homogenized);
}

TEST(LaneRecords, RoundTripThroughTheTree) {
    LaneSrcState state;
    *state.lane_srcs[5] = make_stereo_lane_src();
    state.lane_srcs[5]->desc.src_filename = "/secret/path.wav";
    state.envs[4]->set_values({0.1f, 0.2f, 0.3f});
    state.envs[4]->is_homogenized = true;
    state.override_clrs[3]->clr = juce::Colour(0xff3366cc);
    *state.timbre_params[2] = {0.5, 0.25, 0.75, 0.125};
    state.ref_pitches[1]->pitch = 330;
    // An empty slot doesn't come back as null: it reads as a record whose pitch is
    // `RefPitch::UNSET`, as checked further down.
    state.ref_pitches.set(0, nullptr);

    auto tree = lane_src_state_to_vt(state, ids::TARVO_LANE_SOURCE_STATE);
    // Puts a property on one line of JSON. A record is a flat list: the marker "AGGREGATE", then
    // keys and values in turn.
    const auto stored = [&](const char* name) { return juce::JSON::toString(tree[name], true); };
    EXPECT_EQ(tree.getNumProperties(), 30);
    EXPECT_EQ(stored("TARVO_OVERRIDE_CLRS_3"), R"(["AGGREGATE", "TARVO_LANE_OVERRIDE_CLR", "ff3366cc"])");
    EXPECT_EQ(stored("TARVO_LANE_TIMBRE_PARAMS_2"), R"(["AGGREGATE", "TIMBRE_STRAIGHTEN", 0.5, "TIMBRE_DETAIL", 0.25, )"
                                                    R"("TIMBRE_NOISE", 0.75, "TIMBRE_ORGANIC", 0.125])");
    EXPECT_FALSE(stored("TARVO_LANE_SOURCES_5").contains("secret"));

    const auto read = lane_src_state_from_vt(tree);
    expect_read_back(*read.lane_srcs[5], *state.lane_srcs[5]);
    EXPECT_FALSE(read.lane_srcs[0]->has_samples());
    EXPECT_THAT(listed(read.envs[4]->values), ElementsAre(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(read.envs[4]->is_homogenized);
    EXPECT_EQ(read.override_clrs[3]->clr.getARGB(), 0xff3366cc);
    EXPECT_EQ(*read.timbre_params[2], *state.timbre_params[2]);
    EXPECT_EQ(read.ref_pitches[1]->pitch, 330);
    EXPECT_EQ(read.ref_pitches[0]->pitch, RefPitch::UNSET);

    // Reading a list stops at the first missing index. Without entry 2 just 0 and 1 are read,
    // although the later entries are still in the tree.
    tree.removeProperty("TARVO_LANE_ENVS_2", nullptr);
    EXPECT_EQ(lane_src_state_from_vt(tree).envs.size(), 2);
}

TEST(LaneRecords, AMissingKeyReadsAsZeroAndANonListAsTheDefault) {
    // A list that lacks a key gives 0 for it, not the default of 1. Only a value that is no list
    // at all gives the default record, as on the next line.
    EXPECT_EQ(record_from_var<TimbreParams>(new_aggregate()).detail, 0);
    EXPECT_EQ(record_from_var<TimbreParams>("junk").detail, 1);
    EXPECT_TRUE(record_from_var<Activation>(new_aggregate()).values.isEmpty());

    // The same rule one level down: without a description the nested value is no list, so the
    // pitch is the default 220. Once an empty list is stored there, its missing pitch reads as 0.
    auto source = new_aggregate();
    EXPECT_EQ(record_from_var<LaneSrc>(source).desc.origin_pitch, 220);
    EXPECT_TRUE(record_from_var<LaneSrc>(source).org_act.is_default());
    aggregate_set(source, ids::LANE_SRC_DESC, new_aggregate());
    EXPECT_EQ(record_from_var<LaneSrc>(source).desc.origin_pitch, 0);
}

TEST(LaneSrcFile, RoundTripsAndRefusesDamage) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("source.trvln");
    // NaN and -0.0 show whether the samples keep their exact bits.
    auto mono = make_lane_src({0.5f, NAN, -0.0f});
    mono.org_act.is_homogenized = true;
    for (const auto& source : {make_stereo_lane_src(), mono}) {
        ASSERT_TRUE(source.save_to_file(file));
        const auto read = load_lane_src(file);
        ASSERT_NE(read, nullptr);
        expect_read_back(*read, source);
        EXPECT_EQ(read->org_act.value_at(0.5f), 1);
    }

    juce::MemoryOutputStream bytes;
    LaneSrc::write_to_stream(bytes, mono, ids::LANE_SRC_FORMAT);
    // The loop above saved `mono` last, so the file must be as long as the same source written to
    // memory.
    EXPECT_EQ(file.getSize(), static_cast<juce::int64>(bytes.getDataSize()));
    // Cuts the bytes at every length from 0 up. Only the full length may report success, so a file
    // that was partly written is refused wherever it ends. The stream doesn't copy the bytes, so
    // they have to outlive it.
    for (size_t size = 0; size <= bytes.getDataSize(); ++size) {
        juce::MemoryInputStream stream(bytes.getData(), size, false);
        bool ok = false;
        LaneSrc::read_from_stream(stream, ids::LANE_SRC_FORMAT, ok);
        ASSERT_EQ(ok, size == bytes.getDataSize()) << size;
    }

    ASSERT_TRUE(LaneSrc::write_to_file(file, mono, "OTHER"));
    EXPECT_EQ(load_lane_src(file), nullptr);
    EXPECT_EQ(load_lane_src(home.dir.getChildFile("missing")), nullptr);
    // A directory can't be made below a plain file, so saving has to report failure.
    EXPECT_FALSE(mono.save_to_file(file.getChildFile("below a file")));
}

/// The bytes of the tree with every `renamed` property name turned into `name`, which must be as long: JUCE's trees
/// hold a name once, but damaged bytes can hold it twice.
juce::MemoryBlock tree_bytes(const juce::ValueTree& tree, const juce::String& renamed = {},
                             const juce::Identifier& name = {}) {
    juce::MemoryOutputStream written;
    tree.writeToStream(written);
    auto bytes = written.getMemoryBlock();
    if (renamed.isNotEmpty()) {
        const auto from = renamed.toStdString(), to = name.toString().toStdString();
        std::string text(static_cast<const char*>(bytes.getData()), bytes.getSize());
        // JUCE ends names with a zero byte, and searching for it too keeps longer names that
        // merely begin with `renamed` out. The search goes on from the same place, so `name` must
        // differ from `renamed` or the loop wouldn't end.
        for (auto at = text.find(from + '\0'); at != std::string::npos; at = text.find(from + '\0', at))
            text.replace(at, from.size(), to);
        bytes.replaceAll(text.data(), text.size());
    }
    return bytes;
}

// Writes damaged and unusual trees to a file and demands that the direct reader gives the same
// source as reading the whole tree first.
TEST(LaneSrcFile, ReadsTheSamplesStraightAsTheTreeGivesThem) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("source.trvln");
    const auto source = make_stereo_lane_src(3001, 7);
    // Stores the source in a new tree and lets `change` edit it. A `juce::ValueTree` is a handle
    // to shared data, so the edit is seen in the tree returned.
    const auto with = [&](auto change) {
        juce::ValueTree tree(ids::LANE_SRC_FORMAT);
        source.write_tree(tree);
        change(tree);
        return tree;
    };
    const auto left = ids::LANE_SRC_NON_HOMO_L;
    const auto other = make_random_samples(500, 3);
    // 403 bytes, three more than 100 floats take.
    const juce::MemoryBlock odd_size(source.samples.left.data(), 4 * 100 + 3);
    const struct {
        const char* name;
        juce::MemoryBlock bytes;
    } cases[] = {
        {"as written", tree_bytes(with([](auto&) {}))},
        {"beyond the peak", tree_bytes(with([&](auto& tree) {
             tree.setProperty(left, to_var(juce::Array<float>{3, NAN, -6, INFINITY, 1, 0, 0, 0, 2, -INFINITY}),
                              nullptr);
         }))},
        {"not whole floats", tree_bytes(with([&](auto& tree) { tree.setProperty(left, odd_size, nullptr); }))},
        {"empty", tree_bytes(with([&](auto& tree) { tree.setProperty(left, juce::MemoryBlock(), nullptr); }))},
        {"a number", tree_bytes(with([&](auto& tree) { tree.setProperty(left, 5, nullptr); }))},
        {"missing", tree_bytes(with([&](auto& tree) { tree.removeProperty(left, nullptr); }))},
        {"in a child only", tree_bytes(with([&](auto& tree) {
             // The samples are present in the bytes but belong to a child, so a reader that only
             // looks for the name would wrongly find them.
             tree.removeProperty(left, nullptr);
             juce::ValueTree child("CHILD");
             child.setProperty(left, to_var(other), nullptr);
             tree.appendChild(child, nullptr);
         }))},
        {"twice, a number last",
         tree_bytes(with([&](auto& tree) { tree.setProperty("LANE_SRC_NON_HOMO_X", 1, nullptr); }),
                    "LANE_SRC_NON_HOMO_X", left)},
        {"twice, samples last", tree_bytes(with([&](auto& tree) {
                                               tree.setProperty(left, 1, nullptr);
                                               tree.setProperty("LANE_SRC_NON_HOMO_X", to_var(other), nullptr);
                                           }),
                                           "LANE_SRC_NON_HOMO_X", left)},
        {"twice, both samples",
         tree_bytes(with([&](auto& tree) { tree.setProperty("LANE_SRC_NON_HOMO_X", to_var(other), nullptr); }),
                    "LANE_SRC_NON_HOMO_X", left)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(write_whole_file(file, bytes).wasOk());
        // The way every file was read before: the whole tree first, and then the source out of it.
        const auto tree = read_tree_file(file);
        ASSERT_TRUE(tree.isValid());
        LaneSrc expected;
        expected.read_tree(tree);

        bool ok = false;
        const auto read = LaneSrc::read_from_file(file, ids::LANE_SRC_FORMAT, ok);
        ASSERT_TRUE(ok);
        expect_read_back(read, expected);
    }

    // The cases are not all alike.
    bool ok = false;
    ASSERT_TRUE(write_whole_file(file, cases[0].bytes).wasOk());
    EXPECT_TRUE(same_bits(LaneSrc::read_from_file(file, ids::LANE_SRC_FORMAT, ok).samples, source.samples));
    ASSERT_TRUE(write_whole_file(file, cases[1].bytes).wasOk());
    // Scaled by the largest finite magnitude, 6: 3 becomes 0.5, -6 becomes -1 and 2 becomes 1/3.
    // NaN and the infinities don't count for the peak and stay as they are.
    EXPECT_THAT(listed(LaneSrc::read_from_file(file, ids::LANE_SRC_FORMAT, ok).samples.left),
                ElementsAre(FloatNear(0.5f, 1e-6f), IsNan(), -1, INFINITY, FloatNear(1.0f / 6, 1e-6f), 0, 0, 0,
                            FloatNear(1.0f / 3, 1e-6f), -INFINITY));
    // When a name is there twice, the later value wins.
    ASSERT_TRUE(write_whole_file(file, cases[std::size(cases) - 1].bytes).wasOk());
    EXPECT_TRUE(same_bits(LaneSrc::read_from_file(file, ids::LANE_SRC_FORMAT, ok).samples.left, other));
}

TEST(LaneSrcStateInVT, LocatesArraysRecordsAndFields) {
    LaneSrcState state;
    state.lane_srcs[0]->desc.clr = juce::Colour(0xff3366cc);
    LaneSrcStateInVT stored(lane_src_state_to_vt(state, "T"), &state);
    const auto& source = *state.lane_srcs[2];

    // Items are bare addresses without a type, so a record, its description and the identifier in
    // it can be told apart only while their addresses differ.
    const struct {
        const void* item;
        juce::String field, property;
    } cases[] = {{&state.envs, "", "TARVO_LANE_ENVS"},
                 {&source, "", "TARVO_LANE_SOURCES_2"},
                 {&source.desc, "LANE_SRC_DESC", "TARVO_LANE_SOURCES_2"},
                 {&source.desc.uuid, "TARVO_LANE_SRC_UUID", "TARVO_LANE_SOURCES_2"},
                 {&source.samples.left, "LANE_SRC_NON_HOMO_L", "TARVO_LANE_SOURCES_2"},
                 {&source.org_act.values, "ACTS_YS", "TARVO_LANE_SOURCES_2"},
                 {&state.timbre_params[1]->straighten, "TIMBRE_STRAIGHTEN", "TARVO_LANE_TIMBRE_PARAMS_1"},
                 {&state.ref_pitches[5]->pitch, "TARVO_LANE_REF_PITCH", "TARVO_LANE_REF_PITCHES_5"}};
    for (const auto& [item, field, property] : cases) {
        const auto location = stored.locate(item);
        ASSERT_NE(location, nullptr) << field << property;
        // A field inside a record is described by its own key and then by the tree property that
        // holds the record. A list or a whole record has just the property.
        const auto outer = field.isEmpty() ? field : "PropInAggregate: " + field + " with base-parent: ";
        EXPECT_EQ(location->describe(), outer + "PropInVT: T::" + property);
    }
    EXPECT_EQ(stored.locate(&state.lane_srcs[0]->desc.clr)->get().toString(), "ff3366cc");

    const TimbreParams timbre(1, 1, 1, 1);
    // An equal value that isn't part of the state has no place in the tree: setting it does
    // nothing, and reading it gives the default.
    const auto foreign = std::make_shared<TimbreParams>(timbre);
    stored.set(foreign, timbre, nullptr);
    EXPECT_EQ(stored.deep_copy_via_var(foreign), TimbreParams());
    stored.set(state.timbre_params[3], timbre, nullptr);
    EXPECT_EQ(stored.deep_copy_via_var(state.timbre_params[3]), timbre);
    // Setting writes to the tree alone. The state is used to find the place and isn't changed.
    EXPECT_EQ(*state.timbre_params[3], TimbreParams());

    LogTail log;
    stored.tree.removeProperty("TARVO_LANE_ENVS_4", nullptr);
    // A gap in one list must not hide the entries before it or the other lists. The two lookups
    // together log a single line.
    EXPECT_NE(stored.locate(state.envs[1]), nullptr);
    EXPECT_NE(stored.locate(state.override_clrs[1]), nullptr);
    EXPECT_THAT(log.take_lines(), ElementsAre(HasSubstr("Can't read <TARVO_LANE_ENVS_4> from vt")));
}

} // namespace
} // namespace zent
