/*
 * Checks the reader of JUCE's binary tree format and the functions that write whole files. Trees
 * are written to bytes by JUCE, then cut, damaged or extended and given to read_tree, whose result
 * is compared by writing it out again. Short literals and two nesting helpers supply input built
 * byte by byte.
 */
#include "storage/tree_reader.h"
#include "storage/whole_file.h"
#include "support/fresh_home.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

// Comparing these bytes also compares types, since JUCE stores a type marker with a value: the int
// 1 and true differ.
juce::MemoryBlock bytes_of(const juce::ValueTree& tree) {
    juce::MemoryOutputStream out;
    tree.writeToStream(out);
    return out.getMemoryBlock();
}

// Holds values at the edges of the format: -2^40 does not fit an int, the block of 300 bytes needs
// a length of two bytes, and one array is nested and another empty.
juce::ValueTree tree_of_every_type() {
    const juce::Array<juce::var> inner{juce::var(), juce::var(1.5)};
    const juce::Array<juce::var> outer{juce::var("a"), juce::var(inner), juce::var(juce::Array<juce::var>())};
    return {"ROOT",
            {{"void", juce::var()},
             {"undefined", juce::var::undefined()},
             {"int", -7},
             {"int64", -(juce::int64{1} << 40)},
             {"yes", true},
             {"no", false},
             {"double", 0.1},
             {"text", juce::String::fromUTF8("Gr\xc3\xbc\xc3\x9f \xf0\x9f\x8e\xb9")},
             {"empty_text", ""},
             {"binary", juce::MemoryBlock(300, true)},
             {"empty_binary", juce::MemoryBlock()},
             {"array", outer}},
            {{"A", {{"id", 1}}, {juce::ValueTree("LEAF")}}, juce::ValueTree("B")}};
}

template <size_t N>
juce::ValueTree read_literal(const char (&bytes)[N]) {
    // The literal's closing zero is not data, but zeros inside it are, so the length comes from
    // the array type.
    return read_tree(bytes, N - 1);
}

juce::MemoryBlock nested_nodes(int depth) {
    juce::MemoryOutputStream out;
    // Depth 2 gives N 0 0 1 1 N 0 0 0: a count of 1 takes a size byte and a value byte, a count of
    // 0 a single byte.
    for (int level = 1; level <= depth; ++level) {
        out.writeString("N");
        out.writeCompressedInt(0);
        out.writeCompressedInt(level < depth ? 1 : 0);
    }
    return out.getMemoryBlock();
}

juce::MemoryBlock nested_arrays(int depth) {
    constexpr int BYTES_PER_LEVEL = 8;
    juce::MemoryOutputStream out;
    out.write("N\0\1\1p\0", 6);
    for (int below = depth - 1; below >= 0; --below) {
        out.writeByte(4);
        // The length covers the marker 7, a two-byte count, eight bytes for each level further in
        // and the empty value at the end, 3 + 8 * below + 1. Depth 2 thus writes 12, then 4.
        // BYTES_PER_LEVEL holds only while the length itself takes four bytes at every level.
        out.writeInt(below * BYTES_PER_LEVEL + 4);
        out.write("\7\1\1", 3);
    }
    out.write("\0\0", 2);
    return out.getMemoryBlock();
}

TEST(TreeReader, ReturnsWhatJuceWroteAndIgnoresWhatFollows) {
    const auto written = bytes_of(tree_of_every_type());
    auto followed = written;
    followed.append("junk", 4);
    EXPECT_EQ(bytes_of(read_tree(written)), written);
    EXPECT_EQ(bytes_of(read_tree(followed)), written);
}

TEST(TreeReader, RefusesEveryShortenedCopy) {
    const auto bytes = bytes_of(tree_of_every_type());
    for (size_t size = 0; size < bytes.getSize(); ++size)
        EXPECT_FALSE(read_tree(juce::MemoryBlock(bytes.getData(), size)).isValid()) << size;
}

TEST(TreeReader, RefusesFalseCountsAndMarkers) {
    // The valid twin of the next line: its 7 bytes of value are the marker, a count of 1 in five
    // bytes and one empty element. Only the count changes there, so only it can cause the refusal.
    ASSERT_TRUE(read_literal("N\0\1\1p\0\1\7\7\4\1\0\0\0\0\0").isValid());
    EXPECT_FALSE(read_literal("N\0\1\1p\0\1\7\7\4\xff\xff\xff\x7f\0\0").isValid()) << "2^31 - 1 elements";
    EXPECT_FALSE(read_literal("N\0\0\4\xff\xff\xff\x7f").isValid()) << "2^31 - 1 children";
    EXPECT_FALSE(read_literal("N\0\1\1p\0\4\xff\xff\xff\x7f\x08\0").isValid()) << "a block of 2 GB";
    EXPECT_FALSE(read_literal("N\0\x81\1p\0\0\0").isValid()) << "a negative count";
    EXPECT_FALSE(read_literal("N\0\1\1p\0\1\1\x63\0").isValid()) << "an unknown marker";
    EXPECT_FALSE(read_literal("N\0\1\1p\0\1\2\2\0\0").isValid()) << "a bool of two bytes";
    EXPECT_FALSE(read_literal("N\xf0\0\0\0").isValid()) << "a name that is not UTF-8";
}

TEST(TreeReader, BoundsNesting) {
    for (const auto nested : {nested_nodes, nested_arrays}) {
        // The limit itself is accepted and one level more refused; at 200,000 levels unbounded
        // recursion could exhaust the stack.
        EXPECT_TRUE(read_tree(nested(MAX_TREE_DEPTH)).isValid());
        EXPECT_FALSE(read_tree(nested(MAX_TREE_DEPTH + 1)).isValid());
        EXPECT_FALSE(read_tree(nested(200'000)).isValid());
    }
}

TEST(TreeReader, ReadsTextThatIsNotUtf8AsLatin1) {
    EXPECT_EQ(read_literal("N\0\1\1p\0\1\4\5x\xe9\0\0")["p"].toString(), juce::String::fromUTF8("x\xc3\xa9"));
}

// A tree compares a list that it is given with the one it holds, and JUCE turns a NaN into text for that through an
// undefined cast.
TEST(TreeReader, ReadsNotANumberAsInfinity) {
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    auto read = read_tree(bytes_of({"N", {{"p", NOT_A_NUMBER}, {"list", juce::Array<juce::var>{NOT_A_NUMBER}}}}));
    EXPECT_EQ(static_cast<double>(read["p"]), INFINITE);
    EXPECT_EQ(static_cast<double>(read["list"][0]), INFINITE);

    read.setProperty("list", juce::Array<juce::var>{"a"}, nullptr);
    EXPECT_EQ(read["list"][0].toString(), "a");
}

TEST(TreeReader, WhatItAcceptsOfDamagedBytesCanBeSavedAgain) {
    const auto original = bytes_of(tree_of_every_type());
    juce::Random random(1);
    for (int attempt = 0; attempt < 5000; ++attempt) {
        auto bytes = original;
        for (int i = 0; i < 2; ++i)
            bytes[random.nextInt(static_cast<int>(bytes.getSize()))] = static_cast<char>(random.nextInt(256));
        if (const auto tree = read_tree(bytes); tree.isValid()) {
            // Damaged bytes may be accepted in a form that JUCE writes differently, so two outputs
            // are compared, not the input.
            ASSERT_EQ(bytes_of(read_tree(bytes_of(tree))), bytes_of(tree)) << attempt;
        }
    }
}

TEST(WholeFile, ReplacesTheFileAndLeavesNothingElse) {
    const FreshHome home;
    const juce::File file(home.dir.getFullPathName() + juce::File::getSeparatorString() + "~Pad.tarvo");
    ASSERT_TRUE(write_text_file(file, juce::String::repeatedString("old", 1000)));
    EXPECT_FALSE(read_tree_file(file).isValid());

    ASSERT_TRUE(write_tree_file(file, tree_of_every_type()));
    EXPECT_EQ(bytes_of(read_tree_file(file)), bytes_of(tree_of_every_type()));
    ASSERT_TRUE(write_whole_file(file, {}));
    // The reader ignores what follows a tree, so it is the size that shows that no old bytes are
    // left.
    EXPECT_EQ(file.getSize(), 0);
    EXPECT_EQ(home.dir.findChildFiles(juce::File::findFilesAndDirectories, true), juce::Array<juce::File>{file});
}

TEST(WholeFile, ReportsWhatCannotBeWritten) {
    const FreshHome home;
    const auto folder = home.dir.getChildFile("folder");
    ASSERT_TRUE(folder.createDirectory());

    // No path, a folder in the file's place, and a parent that does not exist and is not created
    // either.
    for (const auto& file : {juce::File(), folder, home.dir.getChildFile("missing/a")}) {
        EXPECT_TRUE(write_text_file(file, "new").failed());
        EXPECT_FALSE(read_tree_file(file).isValid());
    }
    EXPECT_TRUE(write_tree_file(home.dir.getChildFile("a"), {}).failed());
    EXPECT_EQ(home.dir.findChildFiles(juce::File::findFilesAndDirectories, true), juce::Array<juce::File>{folder});
}

} // namespace
} // namespace zent
