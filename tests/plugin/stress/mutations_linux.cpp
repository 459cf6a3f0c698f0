#include "mutations.h"

#include "random_editor.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/stress_run.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/state_ids.h"

#include <cstring>
#include <limits>

namespace zent {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

std::string to_chars(const juce::MemoryBlock& bytes) {
    return {bytes.begin(), bytes.end()};
}

juce::MemoryBlock to_block(const std::string& chars) {
    return {chars.data(), chars.size()};
}

size_t below(juce::Random& random, size_t limit) {
    return static_cast<size_t>(random.nextInt(std::max(1, static_cast<int>(limit))));
}

/// Headers and directories lie at the ends, and that is where damage does most.
size_t pick_position(juce::Random& random, size_t size) {
    const size_t near_end = below(random, std::min<size_t>(size, 96));
    return pick(random, {near_end, size - 1 - near_end, below(random, size), below(random, size)});
}

void damage(std::string& bytes, juce::Random& random) {
    const size_t position = pick_position(random, bytes.size());
    const size_t length = 1 + below(random, 32);
    switch (random.nextInt(10)) {
    case 0:
        bytes.resize(position);
        break;
    case 1:
        bytes.erase(position, length);
        break;
    case 2:
        bytes.insert(position, bytes.substr(below(random, bytes.size()), length));
        break;
    case 3:
    case 4: {
        // The limits of counts and, read as floats, NaN, infinity and the largest number.
        const auto word =
            pick(random, {0u, 1u, 0xffffu, 0x7fffffffu, 0x80000000u, 0xffffffffu, 0x7f800000u, 0x7f7fffffu});
        std::memcpy(&bytes[position], &word, std::min(sizeof word, bytes.size() - position));
        break;
    }
    case 5:
    case 6:
        bytes[position] = static_cast<char>(random.nextInt(256));
        break;
    default:
        bytes[position] = static_cast<char>(bytes[position] ^ (1 << random.nextInt(8)));
    }
}

juce::var absurd_value(juce::Random& random) {
    if (!one_in(random, 3))
        return pick(random, {0.0, -1.0, 0.5, 2.0, 1e-30, 1e6, -1e9, 3e38, 1e300, INFINITE, -INFINITE, NOT_A_NUMBER});
    return pick<juce::var>(random, {juce::var(), true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                    "", "../up", "cutoff", juce::Array<juce::var>(), juce::Array<juce::var>{1, "a"},
                                    juce::MemoryBlock(), juce::MemoryBlock(7, true)});
}

/// Goes down into lists, since a lane's record is one property.
juce::var mutate_value(const juce::var& value, juce::Random& random) {
    if (value.isArray() && value.size() > 0 && !one_in(random, 8)) {
        auto items = *value.getArray();
        const int index = random.nextInt(items.size());
        if (one_in(random, 8))
            items.remove(index);
        else
            items.set(index, mutate_value(items[index], random));
        return items;
    }
    if (value.isBinaryData() && !one_in(random, 8))
        return mutate_bytes(*value.getBinaryData(), random);
    return absurd_value(random);
}

/// Every type of node is as likely as any other, or the parameters would take nearly all the damage.
juce::ValueTree pick_node(const juce::ValueTree& tree, juce::Random& random) {
    std::map<juce::String, std::vector<juce::ValueTree>> by_type;
    for (const auto& node : all_nodes(tree))
        by_type[node.getType().toString()].push_back(node);
    return pick(random, pick(random, by_type).second);
}

void damage(const juce::ValueTree& tree, juce::Random& random) {
    const auto lanes = tree.getChildWithName(ids::PARTS).getChildWithName(ids::TARVO_LANE_SOURCE_STATE);
    auto node = lanes.isValid() && one_in(random, 3) ? lanes : pick_node(tree, random);
    auto other = pick_node(tree, random);
    // A node of a kind that this version does not know, as a newer one may write.
    if (auto parent = node.getParent(); parent.isValid() && one_in(random, 16)) {
        juce::ValueTree unknown("UNKNOWN_KIND");
        unknown.copyPropertiesAndChildrenFrom(node, nullptr);
        const int index = parent.indexOf(node);
        parent.removeChild(index, nullptr);
        return parent.addChild(unknown, index, nullptr);
    }

    const int choice = node.getNumProperties() == 0 ? random.nextInt(3) : random.nextInt(12);
    if (choice == 0)
        return node.getParent().removeChild(node, nullptr);
    if (choice == 1)
        return node.getParent().appendChild(node.createCopy(), nullptr);
    if (choice == 2)
        return other.appendChild(node.createCopy(), nullptr);

    const auto name = node.getPropertyName(random.nextInt(node.getNumProperties()));
    if (choice == 3)
        return node.removeProperty(name, nullptr);

    // A tree compares the new value with the old, and JUCE turns a NaN in a list into text for that through an
    // undefined cast. The reader never gives a NaN, but damage done before may have.
    const auto value = choice == 4 ? other[name] : mutate_value(node[name], random);
    node.removeProperty(name, nullptr);
    node.setProperty(name, value, nullptr);
}

} // namespace

juce::MemoryBlock mutate_bytes(const juce::MemoryBlock& bytes, juce::Random& random) {
    auto mutated = to_chars(bytes);
    for (int count = pick(random, {1, 1, 2, 4}); count > 0 && !mutated.empty(); --count)
        damage(mutated, random);
    return to_block(mutated);
}

juce::MemoryBlock mutate_text(const juce::MemoryBlock& text, juce::Random& random) {
    if (random.nextBool())
        return mutate_bytes(text, random);

    // Only what nests comes often enough to exhaust a stack; JUCE takes seconds over as many of the others.
    const bool nests = one_in(random, 8);
    const std::string piece =
        nests ? pick(random, {"<a>", "[", "{\"a\":"})
              : pick(random, {"</a>", "<!--", "<![CDATA[", "<!DOCTYPE a [", "&#0;", "&#xffffffff;", "&a;", "\"", "\\",
                              "\\u0000", "\n", "9", "e999", "-", "null,", "\xf0"});
    std::string pieces;
    for (int count = nests ? 50'000 : pick(random, {1, 1, 200}); count > 0; --count)
        pieces += piece;
    return to_block(to_chars(text).insert(below(random, text.getSize() + 1), pieces));
}

juce::MemoryBlock mutate_tree(const juce::MemoryBlock& bytes, juce::Random& random) {
    if (random.nextBool())
        return mutate_bytes(bytes, random);

    const auto tree = read_tree(bytes);
    for (int count = pick(random, {1, 2, 8}); count > 0; --count)
        damage(tree, random);
    return state_to_bytes(tree, false);
}

juce::MemoryBlock with_counted_ids(const juce::MemoryBlock& bytes) {
    constexpr size_t ID_LENGTH = 32;
    constexpr auto DIGITS = "0123456789abcdef";
    auto chars = to_chars(bytes);
    std::map<std::string, int> numbers;
    for (size_t start = chars.find_first_of(DIGITS); start != chars.npos;) {
        const size_t end = std::min(chars.find_first_not_of(DIGITS, start), chars.size());
        if (end - start == ID_LENGTH) {
            const int next_number = static_cast<int>(numbers.size()) + 1;
            const int number = numbers.emplace(chars.substr(start, ID_LENGTH), next_number).first->second;
            chars.replace(start, ID_LENGTH, juce::String(number).paddedLeft('a', ID_LENGTH).toStdString());
        }
        start = chars.find_first_of(DIGITS, end);
    }
    return to_block(chars);
}

} // namespace zent
