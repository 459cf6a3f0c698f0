#pragma once

#include "core/log.h"
#include "core/receiver.h"
#include "uikit/layout/layout_text.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace zent {

class Layoutable;
class UiKit;
class UiOwner;

/// Parses a layout text once, and builds each kit's definition into that kit. Errors in the text are logged, and the
/// rest is built. Message thread.
class LayoutReader : public Receiver {
public:
    /// Makes the component of a node. It must be a `Layoutable`.
    using Maker = std::function<std::unique_ptr<juce::Component>(UiOwner&)>;

    /// Calls nothing of the owner, which may still be under construction.
    LayoutReader(UiOwner& owner, const Logging& instance_log);
    ~LayoutReader() override;

    /// Says how to make a kind of widget that the kit does not have itself. Without one, "ModSrcValue" nodes are
    /// skipped.
    void set_maker(const juce::String& kind, Maker maker);

    /// Each replaces the text that was read before.
    void read_from_binary();
    void parse(juce::InputStream& text);
    void parse(const juce::String& text);

    /// Applies the layout, and remembers the kit until it dies.
    void add_kit(UiKit& kit);
    void remove_kit(UiKit& kit);
    const std::vector<UiKit*>& get_kits() const { return kits; }

    /// Builds the definition that has the kit's name. Applied again, it keeps code components and named widgets, resets
    /// their layout numbers, and makes all others anew. It sets no bounds.
    void apply_to_kit(UiKit& kit);

    /// For whoever changes the text while the editor is open; the reader does not call it.
    std::function<void()> on_change;

private:
    struct Kind {
        Maker make;
        bool is_container = false;
    };

    void build_node(UiKit& kit, const LayoutNode& node, juce::StringArray& parents) const;
    void set_params(Layoutable& target, const LayoutNode& node, int first_token) const;
    void report_error(const LayoutNode& where, const juce::String& message) const;

    UiOwner& owner;
    const Logging logging;
    std::map<juce::String, Kind> kinds;
    std::vector<LayoutNode> nodes;
    std::vector<UiKit*> kits;
};

} // namespace zent
