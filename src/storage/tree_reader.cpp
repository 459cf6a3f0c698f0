#include "storage/tree_reader.h"

#include "core/file_input.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_map>

// JUCE's binary form:
//   node   = name, count, count * (name, value), count, count * node
//   value  = size, then that many bytes: a marker and its content; size 0 is a void value
//   name   = UTF-8 up to a zero byte
//   count  = a byte that gives the number of bytes to follow (its top bit is the sign), then those, low byte first

namespace zent {
namespace {

/// Thrown by the parser; never leaves this file.
struct Damaged {};

void require(bool condition) {
    if (!condition)
        throw Damaged();
}

enum class Marker : std::uint8_t { int32 = 1, yes, no, float64, text, int64, array, binary, undefined };

/// The bytes that are still to be read.
class Input {
public:
    explicit Input(std::string_view bytes) : rest(bytes) {}

    size_t size() const { return rest.size(); }

    std::string_view take(size_t count) {
        require(count <= rest.size());
        const auto taken = rest.substr(0, count);
        rest.remove_prefix(count);
        return taken;
    }

    std::uint64_t take_number(size_t num_bytes) {
        std::uint64_t number = 0;
        int shift = 0;
        for (const char byte : take(num_bytes)) {
            number |= std::uint64_t{static_cast<std::uint8_t>(byte)} << shift;
            shift += 8;
        }
        return number;
    }

    /// A size, or a number of things that take at least one byte each.
    size_t take_count() {
        const auto num_bytes = take_number(1);
        require(num_bytes <= 4);
        const auto count = take_number(num_bytes);
        require(count <= rest.size() && count <= std::numeric_limits<int>::max());
        return count;
    }

    /// The zero is taken too, but is not part of the result.
    std::string_view take_until_zero() {
        const auto text = take(rest.find('\0'));
        take(1);
        return text;
    }

private:
    std::string_view rest;
};

/// The text must be followed by its zero. JUCE's strings read past their end when they hold broken UTF-8.
bool is_utf8(std::string_view text) {
    return juce::CharPointer_UTF8::isValidString(text.data(), std::numeric_limits<int>::max());
}

/// The names of one tree. JUCE keeps the text of every identifier for the life of the process, in a sorted pool that
/// each new one is inserted into, so a damaged tree of many distinct names would take time growing with their square
/// and leave them all behind. A real state holds a few hundred names; past `MAX_NAMES`, every further new name reads as
/// one that nothing knows, and its child or property is left out as any unknown one is.
class Names {
public:
    static constexpr size_t MAX_NAMES = 8192;

    /// The text must be followed by its zero, and lives as long as this object.
    juce::Identifier get(std::string_view name) {
        if (const auto known = names.find(name); known != names.end())
            return known->second;
        if (names.size() >= MAX_NAMES)
            return unknown;
        return names.emplace(name, juce::Identifier(name.data())).first->second;
    }

private:
    std::unordered_map<std::string_view, juce::Identifier> names;
    const juce::Identifier unknown{"unreadable_name"};
};

juce::Identifier read_name(Input& input, Names& names) {
    const auto name = input.take_until_zero();
    require(!name.empty() && is_utf8(name));
    return names.get(name);
}

juce::String read_text(Input& input) {
    const auto text = input.take_until_zero();
    if (is_utf8(text))
        return juce::CharPointer_UTF8(text.data());

    // A Linux path need not be UTF-8, and a project is not to be lost over one. Read it as Latin-1.
    juce::MemoryOutputStream converted;
    for (const char byte : text)
        converted.appendUTF8Char(static_cast<std::uint8_t>(byte));
    return converted.toUTF8();
}

juce::var read_value(Input& input, int depth);

juce::var read_array(Input& input, int depth) {
    require(depth <= MAX_TREE_DEPTH);
    juce::Array<juce::var> elements;
    for (auto count = input.take_count(); count > 0; --count)
        elements.add(read_value(input, depth + 1));
    return juce::var(std::move(elements));
}

juce::var read_marked_value(Input& input, int depth) {
    switch (static_cast<Marker>(input.take_number(1))) {
    case Marker::int32:
        return static_cast<int>(input.take_number(4));
    case Marker::int64:
        return static_cast<juce::int64>(input.take_number(8));
    case Marker::float64: {
        // JUCE turns a NaN into text through an undefined cast, and it does that whenever it compares a text with a
        // number, as setting a list in a tree does. A stored NaN is damage, and infinity, which every reader already
        // takes as damage, stands in for it.
        const auto number = std::bit_cast<double>(input.take_number(8));
        return std::isnan(number) ? std::numeric_limits<double>::infinity() : number;
    }
    case Marker::yes:
        return true;
    case Marker::no:
        return false;
    case Marker::text:
        return read_text(input);
    case Marker::array:
        return read_array(input, depth);
    case Marker::binary: {
        const auto bytes = input.take(input.size());
        // Filled in place: making the var from the bytes would copy them twice.
        juce::var value{juce::MemoryBlock()};
        value.getBinaryData()->append(bytes.data(), bytes.size());
        return value;
    }
    case Marker::undefined:
        return juce::var::undefined();
    }
    throw Damaged();
}

juce::var read_value(Input& input, int depth) {
    Input content(input.take(input.take_count()));
    if (content.size() == 0)
        return {};

    auto value = read_marked_value(content, depth);
    require(content.size() == 0);
    return value;
}

/// The binary properties of the top node that stay out of the tree.
struct Deferred {
    std::span<const juce::Identifier> names;
    std::vector<BinaryView>& views;

    BinaryView* find(const juce::Identifier& name) const {
        const auto found = std::find(names.begin(), names.end(), name);
        return found != names.end() ? &views[static_cast<size_t>(found - names.begin())] : nullptr;
    }
};

/// The content of a binary value, which is then taken; nothing, and nothing taken, for any other value.
BinaryView take_binary(Input& input) {
    auto ahead = input;
    Input content(ahead.take(ahead.take_count()));
    if (content.size() == 0 || static_cast<Marker>(content.take_number(1)) != Marker::binary)
        return {};
    input = ahead;
    return content.take(content.size());
}

juce::ValueTree read_node(Input& input, Names& names, int depth, const Deferred* deferred) {
    require(depth <= MAX_TREE_DEPTH);
    juce::ValueTree node(read_name(input, names));
    for (auto count = input.take_count(); count > 0; --count) {
        const auto name = read_name(input, names);
        if (auto* view = deferred != nullptr ? deferred->find(name) : nullptr) {
            *view = take_binary(input);
            if (view->has_value()) {
                node.removeProperty(name, nullptr);
                continue;
            }
        }
        node.setProperty(name, read_value(input, 1), nullptr);
    }
    for (auto count = input.take_count(); count > 0; --count)
        node.appendChild(read_node(input, names, depth + 1, nullptr), nullptr);
    return node;
}

juce::ValueTree read_root(const void* data, size_t num_bytes, const Deferred* deferred) {
    if (data == nullptr)
        return {};

    try {
        Input input({static_cast<const char*>(data), num_bytes});
        Names names;
        return read_node(input, names, 1, deferred);
    } catch (const Damaged&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace

juce::ValueTree read_tree(const void* data, size_t num_bytes) {
    return read_root(data, num_bytes, nullptr);
}

juce::ValueTree read_tree(const void* data, size_t num_bytes, std::span<const juce::Identifier> names,
                          std::vector<BinaryView>& views) {
    views.assign(names.size(), {});
    const Deferred deferred{names, views};
    auto tree = read_root(data, num_bytes, &deferred);
    if (!tree.isValid())
        views.assign(names.size(), {});
    return tree;
}

juce::ValueTree read_tree(const juce::MemoryBlock& bytes) {
    return read_tree(bytes.getData(), bytes.getSize());
}

juce::ValueTree read_tree_file(const juce::File& file) {
    try {
        const auto bytes = read_file_bytes(file, MAX_TREE_FILE_BYTES);
        return bytes ? read_tree(*bytes) : juce::ValueTree();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace zent
